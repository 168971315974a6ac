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
    if (m_monitors->MonitorRect(ChooseBoardMonitor(*m_monitors), rect)) {
        MoveOnto(board, rect);
        board.ShowWindow(SW_SHOWNA);
    }
    board.ShowWindow(SW_SHOWMAXIMIZED);
    m_bShown = true;
}

bool MonitorPlacement::Follow(CWnd& board, bool displayChanged, bool& restart) {
    restart = false;
    if (!m_bShown) return true;
    RECT monitor;
    if (!CoversItsMonitor(board, monitor)) return false;
    restart = displayChanged || !::EqualRect(&monitor, &m_rcMonitor);
    m_rcMonitor = monitor;
    return true;
}

bool MonitorPlacement::CoversItsMonitor(CWnd& board, RECT& monitorRect) {
    // The sizes this makes on its way are not the board's to lay out.
    if (m_bFitting || ::IsIconic(board.m_hWnd)) return false;
    if (!m_monitors->MonitorRect(m_monitors->WindowMonitor(board.m_hWnd), monitorRect)) {
        return false;
    }
    RECT window;
    ::GetWindowRect(board.m_hWnd, &window);
    if (::EqualRect(&window, &monitorRect)) return true;
    m_bFitting = true;
    // Shown again, maximised where it belongs: a window manager may keep a window small
    // that Windows calls maximised, and a maximised window's size is not changed; shown
    // afresh, every part of it is asked for anew.
    board.ShowWindow(SW_HIDE);
    if (::IsZoomed(board.m_hWnd)) board.ShowWindow(SW_SHOWNOACTIVATE);
    MoveOnto(board, monitorRect);
    board.ShowWindow(SW_SHOWMAXIMIZED);
    ::GetWindowRect(board.m_hWnd, &window);
    if (!::EqualRect(&window, &monitorRect)) MoveOnto(board, monitorRect);
    m_bFitting = false;
    // Where a window manager does its part later, a size or move message follows.
    ::GetWindowRect(board.m_hWnd, &window);
    return ::EqualRect(&window, &monitorRect) != FALSE;
}
