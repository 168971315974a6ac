/*
 * Connects to the touch device through its library and exchanges whole parameter records with it.
 * Fetch runs Connect, which on its first call loads the library, creates a message-only window and
 * waits for the device count; then it asks for a record and waits again. The answers come as
 * window messages: WindowProc stores them in members, and the waiting code watches the flags
 * there. Send relies on an earlier successful Fetch, because only Connect binds the entry points
 * it calls.
 */
#include "touch_device.h"

#include "record_delivery.h"

namespace {

constexpr const wchar_t kWindowClass[] = L"ZorvaneDeviceWindow";

}  // namespace

TouchDevice::~TouchDevice() {
    // The library goes while the window still exists: nothing it sends can find a dead window.
    if (m_library) ::FreeLibrary(m_library);
    if (m_window) ::DestroyWindow(m_window);
}

TouchDevice::Status TouchDevice::Connect() {
    // Once per connection: asked again (a put-back tried twice), the first answer stands.
    if (!m_connecting) {
        // A failure is remembered too: after NotConnected, a device plugged in later is seen only
        // by a new TouchDevice.
        m_connecting = true;
        m_connection = ConnectOnce();
    }
    return m_connection;
}

TouchDevice::Status TouchDevice::ConnectOnce() {
    m_library = LoadTrustedLibrary(kTouchLibraryName, SystemHasLibrarySearchFlags());
    if (!m_library) {
        // Read at once, since the lookup on the next line may change the thread's last error.
        m_loadError = ::GetLastError();
        m_unloadablePath = ExistingTrustedLibrary(kTouchLibraryName);
        return m_unloadablePath.empty() ? Status::LibraryNotFound : Status::LibraryNotLoadable;
    }
    m_entryPoints.Bind(m_library);
    if (!m_entryPoints.CanCall()) return Status::LibraryIncomplete;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassExW(&windowClass);
    m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
    if (!m_window) return Status::LibraryNotFound;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    // The window must carry its object pointer by now: without it WindowProc hands the count to
    // DefWindowProcW and the wait runs out.
    m_entryPoints.pfnRegisterZorvaneUSBEvent(m_window);
    if (!WaitForDeviceMessages(m_window, kTimeoutMs, [this] { return m_countReported; })) {
        return Status::NoCount;
    }
    return m_count > 0 ? Status::Ok : Status::NotConnected;
}

TouchDevice::Status TouchDevice::FetchRecord(TouchParam& record, DWORD timeoutMs) {
    // Cleared before the request, so a record from an earlier fetch cannot end this wait.
    m_recordArrived = false;
    // Counted before the call: the library may answer from inside it.
    ++m_requests;
    m_entryPoints.pfnGetAllTouchParam(0);
    if (!WaitForDeviceMessages(m_window, timeoutMs, [this] { return m_recordArrived; })) {
        return Status::NoRecord;
    }
    record = m_record;
    return Status::Ok;
}

bool TouchDevice::Fetch(TouchParam& record, DWORD timeoutMs) {
    m_failure = Connect();
    if (m_failure == Status::Ok) m_failure = FetchRecord(record, timeoutMs);
    return m_failure == Status::Ok;
}

bool TouchDevice::Send(const TouchParam& record) {
    // The library takes a pointer to a record it may change: it gets a copy of its own.
    TouchParam sent = record;
    m_entryPoints.pfnSetAllTouchParam(0, &sent);
    m_entryPoints.pfnAllfirmWareParamSet(0);
    return true;
}

LRESULT CALLBACK TouchDevice::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* device = reinterpret_cast<TouchDevice*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (device && message == WM_USB_CONNECT) {
        // Only the low 32 bits count, read as signed: 0xFFFFFFFF becomes -1, which ConnectOnce
        // reports as NotConnected.
        device->m_count = static_cast<int>(static_cast<std::uint32_t>(wParam));
        device->m_countReported = true;
        return 0;
    }
    if (device && message == WM_TOUCH_PARAM) {
        if (TakeRequestedRecord(wParam, device->m_requests, device->m_record)) {
            device->m_recordArrived = true;
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
