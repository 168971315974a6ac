#include "touch_monitor.h"

namespace {

// Windows 8 and later; Windows 7 lacks it, so it is looked up at run time.
using PFN_GET_POINTER_DEVICES = BOOL(WINAPI*)(UINT32* count, PointerDeviceInfo* devices);

// More pointer devices than this and the lookup fails: the cursor decides then.
constexpr UINT32 kPointerDevicesAsked = 16;

class WindowsMonitorSource : public MonitorSource {
public:
    HMONITOR TouchDeviceMonitor() const override {
        const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
        const auto getPointerDevices = reinterpret_cast<PFN_GET_POINTER_DEVICES>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "GetPointerDevices")));
        if (!getPointerDevices) return nullptr;
        PointerDeviceInfo devices[kPointerDevicesAsked];
        UINT32 count = kPointerDevicesAsked;
        if (!getPointerDevices(&count, devices)) return nullptr;
        return OnlyTouchDeviceMonitor(devices, count);
    }
    HMONITOR CursorMonitor() const override {
        POINT cursor;
        if (!::GetCursorPos(&cursor)) return nullptr;
        return ::MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL);
    }
    HMONITOR PrimaryMonitor() const override {
        return ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    HMONITOR WindowMonitor(HWND window) const override {
        return ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    }
    bool MonitorRect(HMONITOR monitor, RECT& rect) const override {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (!monitor || !::GetMonitorInfoW(monitor, &info)) return false;
        rect = info.rcMonitor;
        return true;
    }
};

const WindowsMonitorSource kWindowsMonitors;

}  // namespace

const MonitorSource& WindowsMonitors() { return kWindowsMonitors; }

HMONITOR OnlyTouchDeviceMonitor(const PointerDeviceInfo* devices, UINT32 count) {
    HMONITOR found = nullptr;
    int touchDevices = 0;
    for (UINT32 i = 0; i < count; ++i) {
        if (devices[i].pointerDeviceType != kPointerDeviceTypeTouch) continue;
        ++touchDevices;
        found = devices[i].monitor;
    }
    return touchDevices == 1 ? found : nullptr;
}

HMONITOR ChooseBoardMonitor(const MonitorSource& monitors) {
    if (const HMONITOR touch = monitors.TouchDeviceMonitor()) return touch;
    if (const HMONITOR cursor = monitors.CursorMonitor()) return cursor;
    return monitors.PrimaryMonitor();
}
