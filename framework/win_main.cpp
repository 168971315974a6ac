// The program's entry point: hands over to the one CWinApp object.
#include "win_app.h"

// Wide: the C runtime splits the command line into __wargv, whole in any language.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
    CWinApp* app = AfxGetApp();
    return app ? app->RunApplication(hInstance) : 1;
}
