// The touch device as a program other than the board reaches it: the device library loaded
// the safe way, a message-only window registered for its notifications, and each
// notification waited for in turn, for a few seconds at most.
#pragma once

#include <windows.h>

#include <string>

#include "touch_library.h"
#include "write_check.h"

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

    // Loads and binds the library, registers the window, waits for the device count. Once:
    // asked again, it gives the first answer.
    Status Connect();
    // Asks for the record and waits for it (timeoutMs at most); the bytes are as the
    // device delivered them.
    Status FetchRecord(TouchParam& record, DWORD timeoutMs = kTimeoutMs);
    // Hands the record to the device and has it applied: setAllTouchParam(0, record), then
    // allfirmWareParamSet(0); then reads it back until the device holds its calibration.
    // replaced: what the device held before, to tell a write not kept from one another
    // program's write replaced.
    WriteCheck Write(const TouchParam& replaced, TouchParam& record);
    // Puts block into record (the device's present record: every other byte stays as the
    // device has it, byte 9 too) and writes it as Write does. The one way a calibration
    // other than the board's reaches the device: a restore, an improvement.
    WriteCheck WriteBlock(TouchParam& record, const calibration::CoefficientBlock& block);

    // Why a step failed, in a few words for a message.
    std::string Describe(Status status) const;

    // After LibraryNotLoadable: the copy that would not load, and the system's error code.
    const std::wstring& UnloadablePath() const { return m_unloadablePath; }
    DWORD LoadError() const { return m_loadError; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HMODULE m_library = nullptr;
    std::wstring m_unloadablePath;
    DWORD m_loadError = 0;
    TouchLibraryEntryPoints m_entryPoints;
    HWND m_window = nullptr;
    Status ConnectOnce();

    bool m_connecting = false;  // Connect was called: m_connection is its answer
    Status m_connection = Status::Ok;
    bool m_countReported = false;
    int m_count = 0;
    // Records asked for and not yet delivered: a record nobody asked for is not taken.
    int m_requests = 0;
    bool m_recordArrived = false;
    TouchParam m_record{};
};
