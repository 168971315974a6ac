/*
 * Creates a standard Windows button control and keeps its handle.
 */
#include "button.h"

BOOL CButton::Create(const wchar_t* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    // Windows wants a width and height: left 10 and right 90 give 80. For a child window the menu
    // argument carries the control id.
    m_hWnd = ::CreateWindowExW(
        0, L"BUTTON", lpszCaption, dwStyle, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), ::GetModuleHandleW(nullptr), nullptr);
    return m_hWnd != nullptr;
}
