// Time inside the board from a button-up message to the red mark and the next target
// drawn (the handler draws before it returns), over 1000 touches, against a 60 Hz frame.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "board/draw_board_dlg.h"
#include "framework/win_app.h"

namespace {

// The board, created modeless as DoModal creates it, so the bench can time its handlers.
class MeasuredBoard : public CDrawBoardDlg {
public:
    ~MeasuredBoard() override {
        if (m_hWnd) DestroyWindow();
    }
    bool Create() { return CreateFromTemplate() != FALSE; }
};

double Seconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

class BenchApp : public CWinApp {
public:
    BOOL InitInstance() override {
        MeasuredBoard board;
        m_pMainWnd = &board;
        if (!board.Create()) return FALSE;
        // The board as it opened: maximised over the whole screen, so every pixel drawn is
        // on screen (a larger window would be clipped and look cheaper).
        const HWND w = board.m_hWnd;
        RECT client;
        ::GetClientRect(w, &client);
        const int cw = client.right, ch = client.bottom;
        const POINT targets[3] = {
            {cw / 10, ch / 10}, {cw - cw / 10, ch / 10}, {cw / 10, ch - ch / 10}};
        std::vector<double> times;
        for (int i = 0; i < 1000; ++i) {
            const POINT t = targets[i % 3];
            ::SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(t.x + 2, t.y - 1));
            LARGE_INTEGER before, after;
            ::QueryPerformanceCounter(&before);
            ::SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(t.x + 2, t.y - 1));
            ::QueryPerformanceCounter(&after);
            times.push_back(Seconds(after.QuadPart - before.QuadPart) * 1000);
            if (i % 3 == 2)
                ::SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_BOARD_RETRY, BN_CLICKED), 0);
        }
        std::sort(times.begin(), times.end());
        std::printf(
            "touch feedback over %zu touches on a %d x %d board: median %.3f ms, "
            "99th percentile %.3f ms (a 60 Hz frame is 16.7 ms; goal: median <= 1 ms)\n",
            times.size(), cw, ch, times[times.size() / 2], times[times.size() * 99 / 100]);
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

}  // namespace

int main() {
    BenchApp app;
    return app.RunApplication(::GetModuleHandleA(nullptr));
}
