# Installing the game: `cmake --install build --prefix DIR` puts ragfield and ragfield-sim in
# DIR/bin, the content folder in DIR/share/ragfield, the desktop entry and the icon in their
# standard places. An installed executable finds its content beside its own folder; one that runs
# from the build folder finds the source tree's through the marker written here.
include(GNUInstallDirs)

# --version: the project's version plus the commit when built from a checkout.
set(RAGFIELD_GIT_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE RAGFIELD_GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# The installed content relative to the installed executables (both folders relative to the
# prefix, so `--prefix` at install time keeps it right).
file(RELATIVE_PATH RAGFIELD_INSTALLED_CONTENT /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_DATADIR}/ragfield)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/tools/StartArgs.cpp PROPERTIES COMPILE_DEFINITIONS
  "RAGFIELD_VERSION=\"${PROJECT_VERSION}\";RAGFIELD_GIT_COMMIT=\"${RAGFIELD_GIT_COMMIT}\";RAGFIELD_INSTALLED_CONTENT=\"${RAGFIELD_INSTALLED_CONTENT}\"")
file(WRITE ${CMAKE_BINARY_DIR}/ragfield-build-tree "${CMAKE_SOURCE_DIR}/data\n")

if(TARGET ragfield AND TARGET ragfield-sim AND TARGET ragfield-icon)
  # The icon is drawn from a troop template, so it changes when the Knight does.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ragfield.png
                     COMMAND ragfield-icon ${CMAKE_BINARY_DIR}/ragfield.png 256
                     DEPENDS ragfield-icon ${CMAKE_SOURCE_DIR}/data/roster.json
                     COMMENT "Drawing the game's icon")
  add_custom_target(ragfield_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/ragfield.png)

  install(TARGETS ragfield ragfield-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ragfield)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/ragfield.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/ragfield.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

  # The installed copy runs with no help from the source tree.
  add_test(NAME Install.RunsFromThePrefix
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                   -DSIM=$<TARGET_FILE:ragfield-sim> -P ${CMAKE_SOURCE_DIR}/tests/desktop/InstallRuns.cmake)
endif()
