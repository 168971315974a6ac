#include "dialog.h"

#include "win_app.h"

namespace {
// The dialog whose window is being created, and the hook that attaches it before the
// window's first message (WM_SIZE arrives during creation, before WM_INITDIALOG). Dialogs
// are created on the user-interface thread only, one at a time.
CDialog* g_creatingDialog = nullptr;
HHOOK g_creationHook = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnPaint() { Default(); }

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = false;
        // Wakes the loop when this ran inside GetMessage (a message sent from another thread).
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnCmdMsg(UINT nID, UINT nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    // Application commands (Help) end at the application object; system ids never do.
    if (nCode != 0 || nID >= 0xF000) return FALSE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(nID, nCode) : FALSE;
}

LRESULT CALLBACK CDialog::CreationHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND && g_creatingDialog) {
        CDialog* dialog = g_creatingDialog;
        g_creatingDialog = nullptr;
        dialog->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(g_creationHook, nCode, wParam, lParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    return reinterpret_cast<CDialog*>(lParam)->OnInitDialog();
}

BOOL CDialog::CreateFromTemplate() {
    const HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    g_creatingDialog = this;
    g_creationHook =
        ::SetWindowsHookExW(WH_CBT, &CreationHookProc, nullptr, ::GetCurrentThreadId());
    const HWND hWnd =
        ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nIDTemplate), parent,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
    ::UnhookWindowsHookEx(g_creationHook);
    g_creationHook = nullptr;
    g_creatingDialog = nullptr;
    return hWnd != nullptr;
}

void CDialog::RunModalLoop() {
    // A dialog its initialisation showed (maximised, say) must not be shown again at
    // its template size.
    bool showOnIdle = (GetStyle() & WS_VISIBLE) == 0;
    MSG msg;
    while (m_bContinueModal) {
        if (showOnIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ShowWindow(SW_SHOWNORMAL);
            ::UpdateWindow(m_hWnd);
            showOnIdle = false;
            continue;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!::IsDialogMessageW(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bContinueModal = true;
    if (!CreateFromTemplate()) {
        m_bContinueModal = false;
        return -1;
    }
    // EndDialog may already have run during initialisation.
    if (m_bContinueModal) RunModalLoop();
    m_bContinueModal = false;
    if (m_hWnd) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    DestroyWindow();
    return m_nModalResult;
}
