// The touch device as a program other than the board reaches it: the device library loaded
// the safe way, a message-only window registered for its notifications, and each
// notification waited for in turn, for a few seconds at most.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "device_wait.h"
#include "touch_library.h"

class TouchDevice {
public:
    enum class Status {
        Ok,
        LibraryNotFound,     // no ZorvaneLib.dll beside the program or in the system folder
        LibraryNotLoadable,  // one is there, but Windows cannot load it: LoadFailure() says why
        LibraryIncomplete,   // it lacks an entry point that is called
        NoCount,             // the library reported no device count in time
        NotConnected,        // it reported 0 devices or fewer
        NoRecord,            // no record arrived in time
    };

    // How long each notification is waited for.
    static constexpr DWORD kTimeoutMs = kDeviceAnswerTimeoutMs;

    TouchDevice() = default;
    ~TouchDevice();
    TouchDevice(const TouchDevice&) = delete;
    TouchDevice& operator=(const TouchDevice&) = delete;

    // The device as the guarded write (guarded_write.h) reaches it. Fetch connects first;
    // when either fails, Failure() tells which step and why.
    bool Fetch(TouchParam& record, DWORD timeoutMs);
    // setAllTouchParam(0, record), then allfirmWareParamSet(0).
    bool Send(const TouchParam& record);
    HWND Window() const { return m_window; }
    // Its programs' windows are their own: none is a cancel button to the device.
    HWND CancelButton() const { return nullptr; }
    Status Failure() const { return m_failure; }

    // After LibraryNotLoadable: the copy that would not load, and the system's error code.
    const std::wstring& UnloadablePath() const { return m_unloadablePath; }
    DWORD LoadError() const { return m_loadError; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Loads and binds the library, registers the window, waits for the device count. Once:
    // asked again, it gives the first answer.
    Status Connect();
    // Asks for the record and waits for it (timeoutMs at most); the bytes are as the
    // device delivered them.
    Status FetchRecord(TouchParam& record, DWORD timeoutMs);

    HMODULE m_library = nullptr;
    std::wstring m_unloadablePath;
    DWORD m_loadError = 0;
    TouchLibraryEntryPoints m_entryPoints;
    HWND m_window = nullptr;
    Status ConnectOnce();

    bool m_connecting = false;  // Connect was called: m_connection is its answer
    Status m_connection = Status::Ok;
    Status m_failure = Status::Ok;  // of the last Fetch
    bool m_countReported = false;
    int m_count = 0;
    // Records asked for and not yet delivered: a record nobody asked for is not taken.
    std::int32_t m_requests = 0;
    bool m_recordArrived = false;
    TouchParam m_record{};
};
