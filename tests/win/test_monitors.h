// Monitors as a test sets them, in place of Windows' own.
#pragma once

#include <windows.h>

#include "touch_surface/touch_monitor.h"

// One monitor at (0, 0), at first the size of Windows' primary; a test changes its size as
// a display change would. No touch device is mapped to it.
class OneMonitor : public MonitorSource {
public:
    OneMonitor() { WindowsMonitors().MonitorRect(WindowsMonitors().PrimaryMonitor(), m_rect); }
    void SetSize(int width, int height) { m_rect = RECT{0, 0, width, height}; }

    HMONITOR TouchDeviceMonitor() const override { return nullptr; }
    HMONITOR CursorMonitor() const override { return Only(); }
    HMONITOR PrimaryMonitor() const override { return Only(); }
    HMONITOR WindowMonitor(HWND) const override { return Only(); }
    bool MonitorRect(HMONITOR monitor, RECT& rect) const override {
        if (monitor != Only()) return false;
        rect = m_rect;
        return true;
    }

private:
    static HMONITOR Only() { return reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x4D31)); }
    RECT m_rect{0, 0, 0, 0};
};

// Windows' monitors, with the touch device mapped to the one a test names (null: none).
class MonitorsWithTouchDeviceOn : public MonitorSource {
public:
    explicit MonitorsWithTouchDeviceOn(HMONITOR touchDevice) : m_touchDevice(touchDevice) {}

    HMONITOR TouchDeviceMonitor() const override { return m_touchDevice; }
    HMONITOR CursorMonitor() const override { return WindowsMonitors().CursorMonitor(); }
    HMONITOR PrimaryMonitor() const override { return WindowsMonitors().PrimaryMonitor(); }
    HMONITOR WindowMonitor(HWND window) const override {
        return WindowsMonitors().WindowMonitor(window);
    }
    bool MonitorRect(HMONITOR monitor, RECT& rect) const override {
        return WindowsMonitors().MonitorRect(monitor, rect);
    }

private:
    HMONITOR m_touchDevice;
};
