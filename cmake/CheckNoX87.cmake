# Fails when an object file holds x87 arithmetic, and proves the scan itself works on
# a control object that was built for the x87 unit on purpose.
# Inputs: OBJDUMP, OBJECT_TREE (a build tree: its object files of the project's own code
# are checked), CONTROL (the x87 control objects).
function(count_x87 objects out)
  set(count 0)
  foreach(object IN LISTS objects)
    # grep counts: CMake's own regular expressions take minutes over a test's listing.
    execute_process(COMMAND ${OBJDUMP} -d -M intel ${object}
                    COMMAND grep -cE "\t(fi?(add|sub|subr|mul|div|divr)p?) "
                    OUTPUT_VARIABLE n OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULTS_VARIABLE results)
    list(GET results 0 rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "objdump failed on ${object}")
    endif()
    if(n GREATER 0)
      message(STATUS "${object}: ${n} x87 arithmetic instruction(s)")
      math(EXPR count "${count} + ${n}")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

count_x87("${CONTROL}" control_count)
if(control_count EQUAL 0)
  message(FATAL_ERROR "the x87 control object shows no x87 arithmetic: the scan is broken")
endif()
# Never through a link: a Wine prefix in the tree links to the whole file system.
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE objects "${OBJECT_TREE}/*.obj")
list(FILTER objects EXCLUDE REGEX "/googletest/|calibration_x87_control|/CMakeFiles/[0-9.]+/")
list(LENGTH objects checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "no object files under ${OBJECT_TREE}")
endif()
count_x87("${objects}" count)
if(NOT count EQUAL 0)
  message(FATAL_ERROR "${count} x87 arithmetic instruction(s) in the project's code")
endif()
message(STATUS "no x87 arithmetic in ${checked} object files (control: ${control_count})")
