// CWinApp: the one application object. The entry point finds it, names the application
// after the executable and calls InitInstance, where a dialog-based program does its work.
#pragma once

#include "wnd.h"

#define ID_HELP 0xE146

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const wchar_t* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HINSTANCE m_hInstance = nullptr;
    const wchar_t* m_pszAppName = m_szAppName;  // the executable's file name without extension
    CWnd* m_pMainWnd = nullptr;

    // The entry point's start-up: names the application, then InitInstance, ExitInstance.
    int RunApplication(HINSTANCE hInstance);

protected:
    // Called when the Help command reaches the application. The program ships no help
    // file, so there is nothing to open.
    void OnHelp() {}

private:
    wchar_t m_szAppName[MAX_PATH] = {};

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// A message box owned by the main window, captioned with the application's title. With
// no icon named, OK boxes get the warning icon.
int AfxMessageBox(const wchar_t* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The board hosts no ActiveX controls; the call is kept so start-up reads as it always has.
void AfxEnableControlContainer();
