# The timedemo draws every frame of a battle and prints the battle's result line first: it must be
# the line ragfield-sim prints for the same file, since drawing never changes a battle. Its second
# line holds the drawing figures.
#   cmake -DRAGFIELD=... -DSIM=... -DBATTLE=... -P TimedemoResult.cmake
cmake_policy(SET CMP0007 NEW)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${RAGFIELD} --timedemo ${BATTLE} --max-seconds 12 --size 320x180
                OUTPUT_VARIABLE shown RESULT_VARIABLE shown_status)
execute_process(COMMAND ${SIM} battle ${BATTLE} --max-seconds 12 OUTPUT_VARIABLE headless RESULT_VARIABLE headless_status)
if(NOT shown_status EQUAL 0 OR NOT headless_status EQUAL 0)
  message(FATAL_ERROR "exit status: timedemo ${shown_status}, ragfield-sim ${headless_status}")
endif()
string(REPLACE "\n" ";" lines "${shown}")
list(GET lines 0 shown_result)
string(STRIP "${headless}" headless_result)
if(NOT shown_result STREQUAL headless_result)
  message(FATAL_ERROR "timedemo result differs from ragfield-sim:\n${shown_result}\n${headless_result}")
endif()
list(GET lines 1 figures)
if(NOT figures MATCHES "^\\{\"frames\": 720, \"wall_seconds\": [0-9.]+, \"mean_fps\": [0-9.]+, \"median_frame_ms\": [0-9.]+, \"p95_frame_ms\": [0-9.]+, \"units_drawn\": [1-9][0-9]*, \"shapes_drawn\": [0-9]+, \"impostors_drawn\": [0-9]+\\}$")
  message(FATAL_ERROR "unexpected figures line: ${figures}")
endif()
