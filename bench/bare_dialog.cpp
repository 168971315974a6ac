// The baseline for the start-up benchmark: a bare Win32 program on the board's dialog
// template that shows it maximised, draws one target, and ends on Exit. No framework, no
// device library.
#include <windows.h>

#include <initializer_list>

namespace {

INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
            RECT client;
            ::GetClientRect(hWnd, &client);
            const HDC dc = ::GetDC(hWnd);
            ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            const int x = client.right / 10, y = client.bottom / 10;
            const RECT square{x - 100, y - 100, x + 100, y + 100};
            ::FillRect(dc, &square, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
            ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            for (int r : {10, 20, 30}) ::Ellipse(dc, x - r, y - r, x + r, y + r);
            ::ReleaseDC(hWnd, dc);
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == 6 || LOWORD(wParam) == IDCANCEL) {
                ::DestroyWindow(hWnd);
                ::PostQuitMessage(0);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const HWND dialog = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(132), nullptr, &DialogProc, 0);
    if (!dialog) return 1;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageA(dialog, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return 0;
}
