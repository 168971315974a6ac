#include "touch_device.h"

#include <cstring>
#include <string>

#include "readable_memory.h"
#include "record_file.h"

namespace {

constexpr const wchar_t kWindowClass[] = L"ZorvaneDeviceWindow";

// Why Windows would not load the library: the usual causes in words, then its own text.
std::string DescribeLoadFailure(const TouchDevice& device) {
    std::string reason;
    switch (device.LoadError()) {
        case ERROR_BAD_EXE_FORMAT:
            reason = sizeof(void*) == 4 ? "it is not a 32-bit library, or it is damaged"
                                        : "it is not a 64-bit library, or it is damaged";
            break;
        case ERROR_MOD_NOT_FOUND: reason = "a library it needs is missing"; break;
        case ERROR_DLL_INIT_FAILED: reason = "it failed to start"; break;
        default: reason = "Windows refused it"; break;
    }
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, device.LoadError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring system(text ? text : L"", length);
    if (text) ::LocalFree(text);
    while (!system.empty() && (system.back() == L'\n' || system.back() == L'\r' ||
                               system.back() == L' ' || system.back() == L'.')) {
        system.pop_back();
    }
    reason += " (error " + std::to_string(device.LoadError());
    if (!system.empty()) reason += ": " + Utf8(system);
    return Utf8(device.UnloadablePath()) + " cannot be loaded: " + reason + ")";
}

}  // namespace

std::string TouchDevice::Describe(Status status) const {
    const std::string seconds = std::to_string(kTimeoutMs / 1000);
    switch (status) {
        case Status::Ok: break;
        case Status::LibraryNotFound:
            return "ZorvaneLib.dll not found beside the program or in the system folder";
        case Status::LibraryNotLoadable: return DescribeLoadFailure(*this);
        case Status::LibraryIncomplete:
            return "ZorvaneLib.dll lacks the entry points this program calls";
        case Status::NoCount:
            return "the device library reported no device within " + seconds + " seconds";
        case Status::NotConnected: return "the touch device is not connected";
        case Status::NoRecord:
            return "no touch parameters from the device within " + seconds + " seconds";
    }
    return "the touch device cannot be reached";
}

TouchDevice::~TouchDevice() {
    // The library goes while the window still exists: nothing it sends can find a dead window.
    if (m_library) ::FreeLibrary(m_library);
    if (m_window) ::DestroyWindow(m_window);
}

TouchDevice::Status TouchDevice::Connect() {
    // Once per connection: asked again (a put-back tried twice), the first answer stands.
    if (!m_connecting) {
        m_connecting = true;
        m_connection = ConnectOnce();
    }
    return m_connection;
}

TouchDevice::Status TouchDevice::ConnectOnce() {
    m_library = LoadTrustedLibrary(kTouchLibraryName, SystemHasLibrarySearchFlags());
    if (!m_library) {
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

    m_entryPoints.pfnRegisterZorvaneUSBEvent(m_window);
    if (!WaitForDeviceMessages(m_window, kTimeoutMs, [this] { return m_countReported; })) {
        return Status::NoCount;
    }
    return m_count > 0 ? Status::Ok : Status::NotConnected;
}

TouchDevice::Status TouchDevice::FetchRecord(TouchParam& record, DWORD timeoutMs) {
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

WriteCheck TouchDevice::WriteBlock(TouchParam& record, const calibration::CoefficientBlock& block) {
    const TouchParam replaced = record;
    WriteCoefficientBlock(record, block);
    return Write(replaced, record);
}

WriteCheck TouchDevice::Write(const TouchParam& replaced, TouchParam& record) {
    m_entryPoints.pfnSetAllTouchParam(0, &record);
    m_entryPoints.pfnAllfirmWareParamSet(0);
    return CheckWriteKept(m_window, replaced, record, [this](TouchParam& now, DWORD timeoutMs) {
        return FetchRecord(now, timeoutMs) == Status::Ok;
    });
}

LRESULT CALLBACK TouchDevice::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* device = reinterpret_cast<TouchDevice*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (device && message == WM_USB_CONNECT) {
        device->m_count = static_cast<int>(static_cast<std::uint32_t>(wParam));
        device->m_countReported = true;
        return 0;
    }
    if (device && message == WM_TOUCH_PARAM) {
        const void* record = reinterpret_cast<const void*>(wParam);
        if (device->m_requests > 0 && IsReadableMemory(record, kTouchParamSize)) {
            --device->m_requests;
            std::memcpy(device->m_record.bytes, record, kTouchParamSize);
            device->m_recordArrived = true;
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
