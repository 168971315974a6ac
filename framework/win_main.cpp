// The program's entry point: hands over to the one CWinApp object.
#include "win_app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    return app ? app->RunApplication(hInstance) : 1;
}
