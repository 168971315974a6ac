#include "full_screen.h"

namespace {

void MoveOnto(CWnd& board, const RECT& rect) {
    ::SetWindowPos(board.m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MonitorPlacement::Show(CWnd& board) {
    RECT rect;
    // Windows maximises a window on the monitor that holds it, and a window manager maps a
    // new window where it likes: it is shown on its monitor first, then maximised there.
    m_hShownOn = ChooseBoardMonitor(*m_monitors);
    m_shownMs = ::GetTickCount();
    if (m_monitors->MonitorRect(m_hShownOn, rect)) {
        MoveOnto(board, rect);
        board.ShowWindow(SW_SHOWNA);
    }
    board.ShowWindow(SW_SHOWMAXIMIZED);
    m_bShown = true;
}

bool MonitorPlacement::Follow(CWnd& board, bool displayChanged, bool& restart) {
    restart = false;
    if (!m_bShown) return true;
    if (m_bFitting || ::IsIconic(board.m_hWnd)) return false;
    const DWORD now = ::GetTickCount();
    const HMONITOR isOn = m_monitors->WindowMonitor(board.m_hWnd);
    HMONITOR monitor = isOn;
    // A window manager places a new window in its own time, and a busy one may take it to
    // the cursor's monitor: a move that soon after showing is its placement, not the
    // person's, and the board goes back where the touches come from.
    if (!displayChanged && now - m_shownMs < kPlacementMs && m_hShownOn) monitor = m_hShownOn;
    // Tries are counted per monitor and display, and forgiven once the board has kept its
    // monitor a while: a window manager that undoes every fit a moment later (fluxbox does)
    // has the fit succeed each time, and would otherwise be tried forever.
    if (displayChanged || monitor != m_hRefusingMonitor || now - m_lastFitMs > kFitForgivenMs) {
        m_nRefusals = 0;
        m_hRefusingMonitor = monitor;
    }
    RECT laidOut;
    if (m_nRefusals >= kFitAttempts) {
        // The window manager has its way: the board is what it is given, and says so by
        // laying out for it.
        ::GetWindowRect(board.m_hWnd, &laidOut);
    } else {
        const Fit fit = FitToItsMonitor(board, monitor, monitor == isOn, laidOut);
        if (fit == Fit::Fitted || fit == Fit::Refused) m_lastFitMs = ::GetTickCount();
        switch (fit) {
            case Fit::Covers: break;
            case Fit::Fitted:
                // Covering it now is no proof: a window manager may undo it in a moment.
                ++m_nRefusals;
                break;
            case Fit::NotNow: return false;
            case Fit::Refused:
                if (++m_nRefusals < kFitAttempts) {
                    ::PostMessageW(board.m_hWnd, WM_FIT_AGAIN, 0, 0);
                    return false;
                }
                ::GetWindowRect(board.m_hWnd, &laidOut);
                break;
        }
    }
    restart = displayChanged || !::EqualRect(&laidOut, &m_rcLaidOut);
    m_rcLaidOut = laidOut;
    return true;
}

MonitorPlacement::Fit MonitorPlacement::FitToItsMonitor(CWnd& board, HMONITOR monitor, bool onIt,
                                                        RECT& monitorRect) {
    if (!m_monitors->MonitorRect(monitor, monitorRect)) return Fit::NotNow;
    RECT window;
    ::GetWindowRect(board.m_hWnd, &window);
    if (::EqualRect(&window, &monitorRect)) return Fit::Covers;
    m_bFitting = true;
    // Maximised where it belongs. A window manager may keep a window small that Windows
    // calls maximised, and a maximised window's size is not changed: on its own monitor,
    // it is shown afresh, and every part of it is asked for anew. Taken back from another
    // monitor it stays shown, as a window shown afresh is placed where a window manager
    // likes.
    if (onIt) board.ShowWindow(SW_HIDE);
    if (::IsZoomed(board.m_hWnd)) board.ShowWindow(SW_SHOWNOACTIVATE);
    MoveOnto(board, monitorRect);
    board.ShowWindow(SW_SHOWMAXIMIZED);
    ::GetWindowRect(board.m_hWnd, &window);
    if (!::EqualRect(&window, &monitorRect)) MoveOnto(board, monitorRect);
    m_bFitting = false;
    // Where a window manager does its part later, a size or move message follows.
    ::GetWindowRect(board.m_hWnd, &window);
    return ::EqualRect(&window, &monitorRect) ? Fit::Fitted : Fit::Refused;
}
