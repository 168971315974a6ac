# A second compiler for the Windows code: Debian's Clang targeting MinGW-w64 x86_64. Clang
# does not find the C++ headers and runtime of Debian's -posix MinGW GCC by itself (they
# sit in a GCC version folder with a -posix suffix), so they are named here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Without it Clang also searches the build machine's own /usr/include.
set(CMAKE_SYSROOT /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

file(GLOB ZORVANE_MINGW_GCC_DIR LIST_DIRECTORIES true /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
list(GET ZORVANE_MINGW_GCC_DIR 0 ZORVANE_MINGW_GCC_DIR)
set(CMAKE_CXX_FLAGS_INIT
    "-isystem ${ZORVANE_MINGW_GCC_DIR}/include/c++ -isystem ${ZORVANE_MINGW_GCC_DIR}/include/c++/x86_64-w64-mingw32 -isystem ${ZORVANE_MINGW_GCC_DIR}/include/c++/backward")
# Clang links too: the static runtime from the same folder, and the POSIX threads that the
# -posix libstdc++ needs, placed after it by -pthread.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -pthread -L${ZORVANE_MINGW_GCC_DIR}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -pthread -L${ZORVANE_MINGW_GCC_DIR}")
