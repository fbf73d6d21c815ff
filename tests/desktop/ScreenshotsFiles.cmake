# `ragfield-sim screenshots` writes real PNG files at the exact store size: RGB by default, RGBA
# with --transparent, in a folder per format that it makes, and prints where they went.
#   cmake -DSIM=... -DOUT=... -P ScreenshotsFiles.cmake
cmake_policy(SET CMP0007 NEW)
set(ENV{SDL_VIDEODRIVER} offscreen)
file(REMOVE_RECURSE ${OUT})

# Reads the PNG header: width, height (big-endian) and the colour type (2 RGB, 6 RGBA).
function(png_header path out_w out_h out_type)
  file(READ ${path} header OFFSET 16 LIMIT 10 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  string(SUBSTRING ${header} 18 2 t)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  math(EXPR t "0x${t}")
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
  set(${out_type} ${t} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${SIM} screenshots --out ${OUT}/a --target Feature --at 1 OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT printed STREQUAL "{\"pictures\": [{\"file\": \"Feature/Screenshot_0.png\", \"width\": 1024, \"height\": 500}]}\n")
  message(FATAL_ERROR "Feature: ${status} ${printed}")
endif()
png_header(${OUT}/a/Feature/Screenshot_0.png w h type)
if(NOT w EQUAL 1024 OR NOT h EQUAL 500 OR NOT type EQUAL 2)
  message(FATAL_ERROR "Feature picture is ${w}x${h}, colour type ${type}")
endif()

execute_process(COMMAND ${SIM} screenshots --out ${OUT}/b --target iPhone --orientation Landscape --transparent
                OUTPUT_VARIABLE printed RESULT_VARIABLE status)
png_header("${OUT}/b/5.5 Inch/Screenshot_0.png" w h type)
if(NOT status EQUAL 0 OR NOT w EQUAL 2208 OR NOT h EQUAL 1242 OR NOT type EQUAL 6)
  message(FATAL_ERROR "transparent iPhone picture: ${status}, ${w}x${h}, colour type ${type}")
endif()
file(REMOVE_RECURSE ${OUT})
