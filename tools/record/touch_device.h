// The touch device as a console program reaches it: the device library loaded the safe
// way, a message-only window registered for its notifications, and each notification
// waited for in turn, for a few seconds at most.
#pragma once

#include <windows.h>

#include "device/touch_library.h"

class TouchDevice {
public:
    enum class Status {
        Ok,
        LibraryNotFound,    // no loadable ZorvaneLib.dll beside the program or in the system folder
        LibraryIncomplete,  // it lacks an entry point that is called
        NoCount,            // the library reported no device count in time
        NotConnected,       // it reported 0 devices or fewer
        NoRecord,           // no record arrived in time
    };

    // How long each notification is waited for.
    static constexpr DWORD kTimeoutMs = 5000;

    TouchDevice() = default;
    ~TouchDevice();
    TouchDevice(const TouchDevice&) = delete;
    TouchDevice& operator=(const TouchDevice&) = delete;

    // Loads and binds the library, registers the window, waits for the device count.
    Status Connect();
    // Asks for the record and waits for it; the bytes are as the device delivered them.
    Status FetchRecord(TouchParam& record);
    // Hands the record to the device and has it applied: setAllTouchParam(0, record), then
    // allfirmWareParamSet(0).
    void Write(TouchParam& record);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles messages until done() holds or the time runs out.
    template <typename Done>
    bool WaitUntil(Done done);

    HMODULE m_library = nullptr;
    TouchLibraryEntryPoints m_entryPoints;
    HWND m_window = nullptr;
    bool m_countReported = false;
    int m_count = 0;
    // Records asked for and not yet delivered: a record nobody asked for is not taken.
    int m_requests = 0;
    bool m_recordArrived = false;
    TouchParam m_record{};
};
