// Holds Wine's desktop for a whole test run. The desktop process is started by the first
// program that needs it and inherits that program's output; CTest then waits on that
// output until the desktop ends, which it does only a moment after its last program. Held
// from the run's first step, with no output of a test's, it ends with the run's server.
// Usage: desktop_keeper READY_FILE   (made once the desktop runs)
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    ::GetDesktopWindow();  // starts the desktop, and returns once it runs
    const HANDLE ready = ::CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    ::CloseHandle(ready);
    ::Sleep(INFINITE);
    return 0;
}
