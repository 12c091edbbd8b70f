# The window application under the prefix, beside the library and the CLI:
#
#   share/java/sudoku-desktop.jar                          the desktop host
#   bin/sudoku-desktop                                     its launcher (finds the prefix itself)
#   share/applications/sudoku-desktop.desktop              the desktop entry
#   share/icons/hicolor/scalable/apps/sudoku-desktop.svg   its icon
#
# The launcher passes the installed library, resources, bundled puzzles and CLI to the jar,
# with paths relative to its own folder, so a moved or staged prefix still starts.
set(SUDOKU_INSTALL_JAVADIR ${CMAKE_INSTALL_DATADIR}/java)
file(RELATIVE_PATH SUDOKU_BIN_TO_PREFIX /prefix/${CMAKE_INSTALL_BINDIR} /prefix)
if(SUDOKU_BIN_TO_PREFIX STREQUAL "")
  set(SUDOKU_BIN_TO_PREFIX .)
endif()
configure_file(${PROJECT_SOURCE_DIR}/host/java/install/sudoku-desktop.in
               ${PROJECT_BINARY_DIR}/package/sudoku-desktop @ONLY)
install(FILES ${SUDOKU_DESKTOP_JAR} DESTINATION ${SUDOKU_INSTALL_JAVADIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/package/sudoku-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/host/java/install/sudoku-desktop.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/host/java/install/sudoku-desktop.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
