# kampus_library(NAME DIR [DEPS ...] [EXCLUDE SUBDIR ...]): a static library of every .cpp in DIR (the
# folder is the unit: adding a file pair needs no edit here). EXCLUDE leaves out subfolders that are
# libraries of their own.
# A `wasm/` folder holds the browser build's implementations: there `wasm/NAME.cpp` replaces the
# `NAME.cpp` beside the folder (same header, other platform); the desktop build never compiles wasm/.
# DESKTOP_ONLY names files (relative to DIR) the browser build leaves out, whose work a wasm/ file
# of another name does there.
function(kampus_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;DESKTOP_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(KAMPUS_WEB)
    set(web_sources ${sources})
    list(FILTER web_sources INCLUDE REGEX "/wasm/[^/]+\\.cpp$")
    foreach(web_source ${web_sources})
      string(REGEX REPLACE "/wasm/([^/]+\\.cpp)$" "/\\1" replaced ${web_source})
      list(REMOVE_ITEM sources ${replaced})
    endforeach()
    foreach(file ${ARG_DESKTOP_ONLY})
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${file})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/wasm/[^/]+\\.cpp$")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# kampus_test(NAME DIR LABEL [DEPS ...]): one GoogleTest program of every .cpp in tests/DIR.
function(kampus_test name dir label)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kampus_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # LeakSanitizer's end-of-program scan stops every thread, and Mesa's software renderer threads
  # sometimes crash it ("Tracer caught signal 11") after a window test passed: window programs run
  # without the leak scan (their leaks would be in the system libraries anyway).
  # Window programs also take the display in turn: a window opened by a parallel test takes the
  # keyboard focus, and the keys a test sends to its own window would then be released under it.
  set(environment "")
  if(label STREQUAL "screenshot")
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label} ${environment}
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
