# Compile settings shared by every target of the project's own code.
option(ZORVANE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

if(WIN32)
  # The oldest Windows the programs support, 7 SP1: nothing newer can creep in unnoticed.
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

function(zorvane_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(ZORVANE_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ZORVANE_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Every single-precision operation must round on its own: no x87 excess precision,
# no fused multiply-add. Kept on the target that holds the arithmetic, so no consumer
# can lose them.
function(zorvane_bit_exact_float target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /fp:precise)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_compile_options(${target} PRIVATE /arch:SSE2)
    endif()
  else()
    target_compile_options(${target} PRIVATE -ffp-contract=off)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|x86_64|AMD64|amd64)$")
      target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
    endif()
  endif()
endfunction()
