# GoogleTest: the system package natively, Debian's source tree for every other target.
include(GoogleTest)
# The fixture of a Windows tree's test run: its Wine server and desktop (tests/win).
set(ZORVANE_WINE_FIXTURE wine_server)
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()
if(NOT TARGET GTest::gtest AND NOT EXISTS /usr/src/googletest/CMakeLists.txt AND NOT GOOGLETEST_SOURCE_DIR)
  message(WARNING "GoogleTest not found: set GTest_ROOT or GOOGLETEST_SOURCE_DIR to build the tests")
  set(ZORVANE_HAVE_GTEST OFF)
  return()
endif()
set(ZORVANE_HAVE_GTEST ON)
if(NOT TARGET GTest::gtest)
  set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)  # older trees define no namespaced aliases
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()

# Registers a GoogleTest executable's cases with CTest. Discovery runs at test time so a
# cross-built binary is listed through its emulator, which may first create a Wine prefix.
# In the 32-bit Windows tree only programs marked RUNS_32_BIT are run, each as one test
# (every 32-bit process takes seconds to start under qemu), their cases limited to
# FILTER_32_BIT (a GoogleTest filter) when it is given. PROPERTIES apply to every case, or
# to the one test of the 32-bit tree.
function(zorvane_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "RUNS_32_BIT" "FILTER_32_BIT" "PROPERTIES")
  if(NOT ZORVANE_RUNS_PROGRAMS)
    return()
  endif()
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    list(APPEND ARG_PROPERTIES FIXTURES_REQUIRED ${ZORVANE_WINE_FIXTURE})
  endif()
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    if(ARG_RUNS_32_BIT)
      # The filter also marks it as a GoogleTest run for the runner, which then holds it to
      # GoogleTest's report.
      set(filter --gtest_filter=*)
      if(ARG_FILTER_32_BIT)
        set(filter --gtest_filter=${ARG_FILTER_32_BIT})
      endif()
      add_test(NAME ${target} COMMAND ${target} ${filter})
      set_tests_properties(${target} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 ${ARG_PROPERTIES})
    endif()
    return()
  endif()
  set(properties)
  if(ARG_PROPERTIES)
    set(properties PROPERTIES ${ARG_PROPERTIES})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180
                       ${properties} ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# Every test of a Windows tree runs within its run's Wine server (the fixture that
# tests/win defines): the discovered ones get it from zorvane_discover_tests, those added
# with add_test from this, called at the end of each CMakeLists.txt that adds them.
function(zorvane_require_wine_server)
  if(NOT (WIN32 AND CMAKE_CROSSCOMPILING AND ZORVANE_RUNS_PROGRAMS))
    return()
  endif()
  get_directory_property(tests TESTS)
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${ZORVANE_WINE_FIXTURE})
  endforeach()
endfunction()
