# The browser build (scripts/web configures it with emcmake): the same layers as the
# native library, compiled to WebAssembly, linked with the web entries into one module
# that the page in host/web/ loads. What native builds take from system libraries comes
# from elsewhere here: pugixml from its Debian source package (SUDOKU_WEB_PUGIXML), the
# header-only libraries and jni.h's types through SUDOKU_WEB_INCLUDE (links to the
# Debian headers), PNG through the stb headers, and text, bitmaps and GL from the page.
set(SUDOKU_WEB_PUGIXML "" CACHE PATH "unpacked pugixml source package")
set(SUDOKU_WEB_INCLUDE "" CACHE PATH "folder of links to the header-only libraries")
if(NOT EXISTS ${SUDOKU_WEB_PUGIXML}/src/pugixml.cpp OR NOT IS_DIRECTORY ${SUDOKU_WEB_INCLUDE})
  message(FATAL_ERROR "the web build needs SUDOKU_WEB_PUGIXML and SUDOKU_WEB_INCLUDE (run scripts/web)")
endif()

add_compile_options(-fexceptions)
# The views' init(rect) overloads stand beside the nodes' init() on purpose (each view is
# made through its own); clang's -Wall names that, the native compiler's does not.
add_compile_options(-Wno-overloaded-virtual)
add_link_options(-fexceptions)

add_library(pugixml STATIC ${SUDOKU_WEB_PUGIXML}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${SUDOKU_WEB_PUGIXML}/src)
add_library(pugixml::pugixml ALIAS pugixml)
add_library(sudoku_web_headers INTERFACE)
target_include_directories(sudoku_web_headers SYSTEM INTERFACE ${SUDOKU_WEB_INCLUDE})

# sudoku_web_layer(NAME ... SKIP file...): sudoku_layer without the named sources (below src/).
function(sudoku_web_layer name)
  cmake_parse_arguments(W "" "" "SKIP" ${ARGN})
  sudoku_layer(${name} ${W_UNPARSED_ARGUMENTS})
  get_target_property(sources ${name} SOURCES)
  foreach(skip ${W_SKIP})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${skip})
  endforeach()
  set_target_properties(${name} PROPERTIES SOURCES "${sources}")
endfunction()

sudoku_web_layer(engine_base DIRS engine/base LIBS sudoku_web_headers pugixml::pugixml)
sudoku_web_layer(engine_jni DIRS engine/jni LIBS engine_base)
# FreeType's renderer and font files give way to the page's text (TextRendererWeb.cpp).
sudoku_web_layer(engine RECURSE DIRS engine EXCLUDE engine/base engine/jni LIBS engine_base engine_jni
                 SKIP engine/text/TextRenderer.cpp)
# cairo gives way to the page's bitmap service.
sudoku_web_layer(generic RECURSE DIRS generic LIBS engine_base engine_jni engine pugixml::pugixml
                 SKIP generic/gui/VxGenGuiCairoBitmapService.cpp)
sudoku_web_layer(sudoku RECURSE DIRS sudoku LIBS generic)
set(SUDOKU_LAYERS engine_base engine_jni engine generic sudoku)

# The module: every layer whole (the entries are called only from the page), the page's
# WebGL 1 context, the IndexedDB file system for progress, and the resources and bundled
# puzzles packed into a data file the module mounts at /res and /puzzles.
set(stub ${CMAKE_CURRENT_BINARY_DIR}/sudokucore_web.cpp)
file(WRITE ${stub} "// The web module is made of the layers' archives.\n")
add_executable(sudokucore_web ${stub})
set(whole_archives)
foreach(layer ${SUDOKU_LAYERS})
  list(APPEND whole_archives $<TARGET_FILE:${layer}>)
endforeach()
target_link_libraries(sudokucore_web PRIVATE sudoku)
add_dependencies(sudokucore_web ${SUDOKU_LAYERS} sudoku_resources)
set(site ${PROJECT_BINARY_DIR}/site)
set_target_properties(sudokucore_web PROPERTIES OUTPUT_NAME sudokucore RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
target_link_options(sudokucore_web PRIVATE
  -Wl,--whole-archive ${whole_archives} -Wl,--no-whole-archive
  -sMODULARIZE=1 -sEXPORT_NAME=createSudokuCore -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAP32,HEAPU8,HEAPF32"
  "SHELL:--preload-file ${SUDOKU_RESOURCE_BUILD_DIR}@/res"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/puzzles@/puzzles"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/puzzles/sources")
