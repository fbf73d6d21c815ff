# Installs the build into a fresh prefix and runs the installed copy: the content, the desktop entry
# and the icon land in their places, a battle gives the build's result, a scripted play runs, and
# an incomplete install is refused by name instead of falling back to the source tree.
#   cmake -DBUILD=... -DPREFIX=... -DSIM=... -P InstallRuns.cmake
cmake_policy(SET CMP0007 NEW)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
unset(ENV{RAGFIELD_DATA})
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(f bin/ragfield bin/ragfield-sim share/ragfield/roster.json share/ragfield/troops share/applications/ragfield.desktop
          share/icons/hicolor/256x256/apps/ragfield.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
set(installed ${PREFIX}/bin/ragfield-sim)
set(content ${PREFIX}/share/ragfield)

execute_process(COMMAND ${installed} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^ragfield-sim [0-9]+\\.[0-9]+\\.[0-9]+( \\(commit [0-9a-f]+\\))?\n$")
  message(FATAL_ERROR "--version: ${status} ${version}")
endif()
execute_process(COMMAND ${PREFIX}/bin/ragfield --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^ragfield [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "ragfield --version: ${status} ${version}")
endif()

execute_process(COMMAND ${installed} battle ${content}/demo-battle.json OUTPUT_VARIABLE from_install RESULT_VARIABLE status)
execute_process(COMMAND ${SIM} battle ${content}/demo-battle.json OUTPUT_VARIABLE from_build)
if(NOT status EQUAL 0 OR NOT from_install STREQUAL from_build)
  message(FATAL_ERROR "installed battle differs (${status}):\n${from_install}\n${from_build}")
endif()

set(script ${PREFIX}/play.json)
file(WRITE ${script} "{\"seed\": 3, \"steps\": [{\"wait\": 0.5}, {\"dump\": \"installed\"}]}")
execute_process(COMMAND ${installed} play ${script} --data-dir ${PREFIX}/player OUTPUT_VARIABLE played RESULT_VARIABLE status
                ERROR_VARIABLE play_error)
if(NOT status EQUAL 0 OR played STREQUAL "")
  message(FATAL_ERROR "installed play of ${script} failed (${status}): ${play_error}")
endif()

# Without one of its files the install is refused, naming the folder it looked in.
file(RENAME ${content}/levels.json ${content}/levels.json.away)
execute_process(COMMAND ${installed} roster OUTPUT_QUIET ERROR_VARIABLE refused RESULT_VARIABLE status)
file(RENAME ${content}/levels.json.away ${content}/levels.json)
if(NOT status EQUAL 1 OR NOT refused MATCHES "no game content found: looked in .*share/ragfield \\(levels.json missing\\)")
  message(FATAL_ERROR "incomplete install: ${status} ${refused}")
endif()
# A folder the user names is used as it is, and a wrong one is the user's mistake (exit 2).
execute_process(COMMAND ${installed} roster --content ${content} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--content ${content}: ${status}")
endif()
execute_process(COMMAND ${installed} roster --content ${PREFIX}/nothing OUTPUT_QUIET ERROR_VARIABLE refused RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT refused MATCHES "--content .*nothing: not a content folder \\(no such folder\\)")
  message(FATAL_ERROR "--content to nowhere: ${status} ${refused}")
endif()
file(REMOVE_RECURSE ${PREFIX})
