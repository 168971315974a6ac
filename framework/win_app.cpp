#include "win_app.h"

namespace {
CWinApp* g_app = nullptr;

// The executable's file name without its extension.
void ExecutableTitle(wchar_t (&title)[MAX_PATH]) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c; ++c) {
        if (*c == L'\\' || *c == L'/') name = c + 1;
    }
    ::lstrcpynW(title, name, MAX_PATH);
    wchar_t* dot = nullptr;
    for (wchar_t* c = title; *c; ++c) {
        if (*c == L'.') dot = c;
    }
    if (dot) *dot = L'\0';
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const wchar_t* lpszAppName) {
    if (lpszAppName) ::lstrcpynW(m_szAppName, lpszAppName, MAX_PATH);
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::RunApplication(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    if (!m_szAppName[0]) ExecutableTitle(m_szAppName);
    // A dialog-based program does all its work in InitInstance; there is no main loop.
    InitInstance();
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxMessageBox(const wchar_t* lpszText, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
            case MB_OK:
            case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
            case MB_YESNO:
            case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
            default: break;
        }
    }
    CWnd* mainWnd = AfxGetMainWnd();
    const HWND owner = mainWnd && ::IsWindow(mainWnd->m_hWnd) ? mainWnd->m_hWnd : nullptr;
    const wchar_t* caption = g_app ? g_app->m_pszAppName : L"";
    return ::MessageBoxW(owner, lpszText, caption, nType);
}

void AfxEnableControlContainer() {}
