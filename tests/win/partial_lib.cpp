// A device library that lacks setAllTouchParam: every other export the board calls is
// there and logs its call to ZORVANE_SIM_LOG, so a test can see that none was made.
#include <windows.h>

#include <cstdio>

namespace {
void Log(const char* name) {
    char path[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableA("ZORVANE_SIM_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    if (std::FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\n", name);
        std::fclose(file);
    }
}
}  // namespace

extern "C" __declspec(dllexport) int __cdecl registerZorvaneUSBEvent(HWND) {
    Log("registerZorvaneUSBEvent");
    return 0;
}
extern "C" __declspec(dllexport) int __cdecl getAllTouchParam(int) {
    Log("getAllTouchParam");
    return 0;
}
extern "C" __declspec(dllexport) int __cdecl allfirmWareParamSet(int) {
    Log("allfirmWareParamSet");
    return 0;
}
