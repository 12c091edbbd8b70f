# What `cmake --install` puts under the prefix, and the files that let other projects
# find it: a CMake package (find_package(SudokuCore), targets SudokuCore::logic,
# SudokuCore::sudokucore and SudokuCore::sudoku) and pkg-config files (sudokucore-logic.pc,
# sudokucore.pc).
#
#   lib/libsudokucore-logic.so.X.Y.Z      the logic library and the C API (src/sudokucore-logic.map)
#   lib/libsudokucore.so.X.Y.Z            the JNI library (its exports: src/sudokucore.map)
#   include/sudokucore/sudokucore.h       the C API and the functions a native host calls
#   bin/sudoku                            the command-line program
#   share/man/man1/sudoku.1               its manual page
#   share/sudoku/                         the resource folder (images, drawable/, strings/)
#   share/sudoku/puzzles/                 the bundled puzzles with their volume.xml
#   lib/cmake/SudokuCore/, lib/pkgconfig/ the package files
#   bin/sudoku-desktop, share/java/, share/applications/, share/icons/   the window
#                                         application (cmake/Desktop.cmake)
#
# The CLI finds its resources at ../share/sudoku beside its folder; a host hands the
# library the resource folder (SUDOKU_RESOURCE_DIR, or the desktop host's
# -Dsudoku.resources), which the package files name: SudokuCore_RESOURCE_DIR and the
# pkg-config variable resourcedir.
include(CMakePackageConfigHelpers)

# The CLI looks for its resources at ../share/sudoku from its own folder.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "The installed sudoku finds its resources only at ../share/sudoku beside its folder; "
                  "with BINDIR ${CMAKE_INSTALL_BINDIR} and DATADIR ${CMAKE_INSTALL_DATADIR} it needs "
                  "SUDOKU_RESOURCE_DIR set to the installed resource folder.")
endif()

set(SUDOKUCORE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/SudokuCore)
set(SUDOKUCORE_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/sudoku)
set(SUDOKUCORE_INSTALL_PUZZLEDIR ${SUDOKUCORE_INSTALL_RESOURCEDIR}/puzzles)

install(TARGETS sudokucore_logic EXPORT SudokuCoreTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET sudokucore)
  install(TARGETS sudokucore EXPORT SudokuCoreTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
if(TARGET sudoku_tool)
  set_target_properties(sudoku_tool PROPERTIES EXPORT_NAME sudoku)
  install(TARGETS sudoku_tool EXPORT SudokuCoreTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET sudoku_tool)
  install(FILES ${SUDOKU_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The build's resource folder as the build made it (the rendered images and the strings).
install(DIRECTORY ${SUDOKU_RESOURCE_BUILD_DIR}/ DESTINATION ${SUDOKUCORE_INSTALL_RESOURCEDIR})
# The bundled volume: its listing and data directories, not the sources they were made from.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/puzzles/ DESTINATION ${SUDOKUCORE_INSTALL_PUZZLEDIR}
        PATTERN sources EXCLUDE)

install(EXPORT SudokuCoreTargets NAMESPACE SudokuCore:: DESTINATION ${SUDOKUCORE_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/SudokuCoreConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/SudokuCoreConfig.cmake
  INSTALL_DESTINATION ${SUDOKUCORE_INSTALL_CMAKEDIR}
  PATH_VARS SUDOKUCORE_INSTALL_RESOURCEDIR SUDOKUCORE_INSTALL_PUZZLEDIR)
# Below 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/SudokuCoreConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/SudokuCoreConfig.cmake
              ${PROJECT_BINARY_DIR}/package/SudokuCoreConfigVersion.cmake
        DESTINATION ${SUDOKUCORE_INSTALL_CMAKEDIR})

# pkg-config: paths relative to the file's own folder, so the file holds wherever the
# prefix is put (cmake --install --prefix, DESTDIR).
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(SUDOKUCORE_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH up /prefix/${pc_dir} /prefix)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(SUDOKUCORE_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(dir LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${dir}})
    set(SUDOKUCORE_PC_${dir} ${CMAKE_INSTALL_${dir}})
  else()
    set(SUDOKUCORE_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/sudokucore-logic.pc.in ${PROJECT_BINARY_DIR}/package/sudokucore-logic.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/sudokucore-logic.pc DESTINATION ${pc_dir})
if(TARGET sudokucore)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sudokucore.pc.in ${PROJECT_BINARY_DIR}/package/sudokucore.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/sudokucore.pc DESTINATION ${pc_dir})
  include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)
endif()
