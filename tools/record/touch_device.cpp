/*
 * Turns the library's window messages into calls that wait for their answer: a request goes out,
 * then WaitUntil dispatches messages until WindowProc has stored the answer in the object or the
 * time is up. Connect comes first, since it binds the entry points that FetchRecord and Write call
 * and makes the window the answers reach. Windows runs WindowProc on the thread that made the
 * window, so its flags are plain members.
 */
#include "touch_device.h"

#include <cstring>

#include "device/readable_memory.h"

namespace {

constexpr const wchar_t kWindowClass[] = L"ZorvaneRecordDeviceWindow";

}  // namespace

TouchDevice::~TouchDevice() {
    // The library goes while the window still exists: nothing it sends can find a dead window.
    if (m_library) ::FreeLibrary(m_library);
    if (m_window) ::DestroyWindow(m_window);
}

TouchDevice::Status TouchDevice::Connect() {
    m_library = LoadTrustedLibrary(kTouchLibraryName, SystemHasLibrarySearchFlags());
    if (!m_library) return Status::LibraryNotFound;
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

    m_entryPoints.pfnRegisterZorvaneUSBEvent(m_window);
    if (!WaitUntil([this] { return m_countReported; })) return Status::NoCount;
    return m_count > 0 ? Status::Ok : Status::NotConnected;
}

TouchDevice::Status TouchDevice::FetchRecord(TouchParam& record) {
    // Cleared before the request, so that a record from an earlier fetch cannot end this wait.
    m_recordArrived = false;
    // Counted before the call: the library may answer from inside it.
    ++m_requests;
    m_entryPoints.pfnGetAllTouchParam(0);
    if (!WaitUntil([this] { return m_recordArrived; })) return Status::NoRecord;
    record = m_record;
    return Status::Ok;
}

void TouchDevice::Write(TouchParam& record) {
    m_entryPoints.pfnSetAllTouchParam(0, &record);
    m_entryPoints.pfnAllfirmWareParamSet(0);
}

template <typename Done>
bool TouchDevice::WaitUntil(Done done) {
    const ULONGLONG deadline = ::GetTickCount64() + kTimeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        // Tested after the queue is drained and before the clock, so an answer that arrives just
        // as time runs out still counts.
        if (done()) return true;
        const ULONGLONG now = ::GetTickCount64();
        // Returning here also keeps deadline - now below from wrapping round.
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                    QS_ALLINPUT);
    }
}

LRESULT CALLBACK TouchDevice::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages sent while the window is being created, before Connect stores the pointer;
    // those get the default handling.
    auto* device = reinterpret_cast<TouchDevice*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (device && message == WM_USB_CONNECT) {
        // Cut to 32 bits, then read as signed: 0xFFFFFFFF becomes -1, which Connect reports as
        // NotConnected.
        device->m_count = static_cast<int>(static_cast<std::uint32_t>(wParam));
        device->m_countReported = true;
        return 0;
    }
    if (device && message == WM_TOUCH_PARAM) {
        const void* record = reinterpret_cast<const void*>(wParam);
        // A record that fails this test leaves the request open, so the wait goes on.
        if (device->m_requests > 0 && IsReadableMemory(record, kTouchParamSize)) {
            --device->m_requests;
            std::memcpy(device->m_record.bytes, record, kTouchParamSize);
            device->m_recordArrived = true;
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
