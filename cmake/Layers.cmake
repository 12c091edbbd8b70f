# Helpers shared by the layer, test and tool CMakeLists.

# sudoku_layer(NAME DIRS dir... [RECURSE] [TREES dir...] [FILES file...] [EXCLUDE dir...]
#              [EXCLUDE_FILES file...] LIBS lib...)
# A static library from every .cpp directly inside the given folders (below src/), or in
# their whole subtree with RECURSE; TREES adds whole subtrees beside flat DIRS, FILES single
# sources. EXCLUDE leaves out subtrees and EXCLUDE_FILES single sources (all paths below
# src/). New files join the build by themselves.
function(sudoku_layer name)
  cmake_parse_arguments(L "RECURSE" "" "DIRS;TREES;FILES;LIBS;EXCLUDE;EXCLUDE_FILES" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    if(L_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${L_TREES})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${L_FILES})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  foreach(ex ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${PROJECT_SOURCE_DIR}/src/${ex}/")
  endforeach()
  foreach(ex ${L_EXCLUDE_FILES})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${ex})
  endforeach()
  list(SORT sources)
  if(NOT sources)
    # An empty layer still exists, so dependants can link it before it has code.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${stub} "// layer ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# sudoku_test(NAME LIBS lib... [SOURCES ...])
# A GoogleTest program from every .cpp in the calling folder; each test joins ctest.
function(sudoku_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SUDOKU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SUDOKU_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Images and strings come from the build's resource folder.
  add_dependencies(${name} sudoku_resources)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SUDOKU_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "SUDOKU_RESOURCE_DIR=set:${SUDOKU_RESOURCE_BUILD_DIR}")
endfunction()

# sudoku_java_test_environment(VAR)
# The environment for a JavaVM that loads the shared library: nothing in a plain build.
# In the sanitizer build the sanitizer runtimes are preloaded (the java launcher is not
# instrumented), and the JavaVM keeps its own SIGSEGV handling and its leaks to itself.
function(sudoku_java_test_environment var)
  set(env)
  if(SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                    OUTPUT_VARIABLE ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND env "LD_PRELOAD=${asan}:${ubsan}"
         "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1")
  endif()
  set(${var} ${env} PARENT_SCOPE)
endfunction()

# sudoku_junit_jar(NAME)
# A jar of the JUnit tests below java/ in the calling folder, built against JUnit 4 and the
# desktop host's jar. Sets NAME_CLASSPATH (what a test's JavaVM needs) and JAVA_TEST_ENV
# (see sudoku_java_test_environment) in the caller.
function(sudoku_junit_jar name)
  find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
  include(UseJava)
  find_jar(JUNIT4_JAR NAMES junit4 PATHS /usr/share/java REQUIRED)
  find_jar(HAMCREST_JAR NAMES hamcrest-core hamcrest PATHS /usr/share/java REQUIRED)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java/*.java)
  list(SORT sources)
  add_jar(${name} SOURCES ${sources} INCLUDE_JARS ${JUNIT4_JAR} sudoku_desktop
          OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(${name}_CLASSPATH
      ${CMAKE_CURRENT_BINARY_DIR}/${name}.jar:${SUDOKU_DESKTOP_JAR}:${JUNIT4_JAR}:${HAMCREST_JAR} PARENT_SCOPE)
  sudoku_java_test_environment(env)
  set(JAVA_TEST_ENV ${env} PARENT_SCOPE)
endfunction()
