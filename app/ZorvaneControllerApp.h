// The application object: start-up runs the calibration board modally, and the program
// ends when the board closes.
#pragma once

#include "framework/win_app.h"

class CZorvaneControllerApp : public CWinApp {
public:
    CZorvaneControllerApp() = default;
    ~CZorvaneControllerApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
