#include "win_app.h"

namespace {
CWinApp* g_app = nullptr;

std::string ExecutableTitle() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, length);
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName) m_appName = lpszAppName;
    m_pszAppName = m_appName.c_str();
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::RunApplication(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    if (m_appName.empty()) m_appName = ExecutableTitle();
    m_pszAppName = m_appName.c_str();
    // A dialog-based program does all its work in InitInstance; there is no main loop.
    InitInstance();
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxMessageBox(const char* lpszText, UINT nType, UINT) {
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
    const char* caption = g_app ? g_app->m_pszAppName : "";
    return ::MessageBoxA(owner, lpszText, caption, nType);
}

void AfxEnableControlContainer() {}
