// The check's application object: reads the command line, runs the check modally and ends
// with its outcome as the exit code.
#pragma once

#include "framework/win_app.h"

class CZorvaneCheckApp : public CWinApp {
public:
    // Called once at start-up: runs the whole program.
    BOOL InitInstance() override;
    // Called at exit: the exit code.
    int ExitInstance() override;

private:
    int m_nExitCode = 3;

    DECLARE_MESSAGE_MAP()
};
