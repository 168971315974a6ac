// The board's link to the device library: load and bind, the two notifications, unload.
#include <cstring>

#include "board/DrawBoardDlg.h"
#include "framework/win_app.h"
#include "readable_memory.h"

namespace {

constexpr const char kNotConnected[] = "The touch device is not connected.";

template <typename Fn>
Fn LookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

bool CDrawBoardDlg::LoadTouchLibrary() {
    // By plain name, but only from the program's folder and the system folder: a copy
    // planted in the current folder or on PATH is never loaded.
    m_hTouchLib = ::LoadLibraryExA(kTouchLibraryName, nullptr,
                                   LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                       LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (m_hTouchLib) {
#define ZORVANE_BIND_ENTRY_POINT(exportName, member, type) \
    m_pfn##member = LookUp<type>(m_hTouchLib, #exportName);
        ZORVANE_ENTRY_POINTS(ZORVANE_BIND_ENTRY_POINT)
#undef ZORVANE_BIND_ENTRY_POINT
        // A library without the four calls the board makes is as good as none.
        if (!m_pfnRegisterZorvaneUSBEvent || !m_pfnGetAllTouchParam || !m_pfnSetAllTouchParam ||
            !m_pfnAllfirmWareParamSet) {
            FreeTouchLibrary();
        }
    }
    if (!m_hTouchLib) {
        ::MessageBoxA(m_hWnd, "Failed to load Zorvane USB DLL", "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    m_pfnRegisterZorvaneUSBEvent(m_hWnd);
    return true;
}

void CDrawBoardDlg::FreeTouchLibrary() {
    if (m_hTouchLib) ::FreeLibrary(m_hTouchLib);
    m_hTouchLib = nullptr;
}

LRESULT CDrawBoardDlg::OnUsbConnect(WPARAM wParam, LPARAM) {
    if (!m_bLibLoaded) return 0;
    m_nConnectCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
    if (m_nConnectCount <= 0) {
        AfxMessageBox(kNotConnected, MB_OK);
        OnCancel();
    } else {
        m_pfnGetAllTouchParam(0);
    }
    return 0;
}

LRESULT CDrawBoardDlg::OnTouchParam(WPARAM wParam, LPARAM) {
    if (!m_bLibLoaded) return 0;
    // Any process can post this message: a pointer that does not lead to a whole record
    // in this process is not one from the library.
    const void* record = reinterpret_cast<const void*>(wParam);
    if (!IsReadableMemory(record, sizeof m_touchParam)) return 0;
    std::memcpy(&m_touchParam, record, sizeof m_touchParam);
    ReduceDeviceValue(m_touchParam);
    m_bTouchParamReceived = true;
    return 0;
}
