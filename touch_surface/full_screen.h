// A board that is the whole of one monitor, whatever moves or sizes it: the calibration's
// and the check's alike.
#pragma once

#include <windows.h>

#include "framework/wnd.h"
#include "touch_monitor.h"

// Posted to a board that a window manager kept from covering its monitor: Follow tries
// again from the queue, as a window manager's own size message would have it.
constexpr UINT WM_FIT_AGAIN = WM_APP + 0x21;

// Keeps a full-screen board on the whole of one monitor, and tells when the monitor under
// its sequence changed: touches taken on one monitor, or at one resolution, are
// meaningless on another.
class MonitorPlacement {
public:
    // Where the monitors and the touch device are: Windows, unless a test says otherwise.
    // Set before Show.
    void SetMonitors(const MonitorSource& monitors) { m_monitors = &monitors; }
    const MonitorSource& Monitors() const { return *m_monitors; }
    // Shows the board, not shown yet, maximised on the monitor the touches come from; Follow
    // then makes it cover that monitor, and keeps it there for kPlacementMs.
    void Show(CWnd& board);
    // Called when the board was sized or moved, or the display changed: makes a shown board
    // cover exactly the monitor it is on. True when there is a board to lay out (one not
    // shown yet is laid out at whatever size it has); restart then says whether its
    // sequence starts again: on another monitor, at a new size or place, or after any
    // display change. A window manager that will not let the board cover its monitor gets
    // kFitAttempts tries in a row; then the board is laid out where it is, and tried again
    // only after a display change, on another monitor, or once it has kept its place for
    // kFitForgivenMs. A fit the window manager undoes a moment later counts as a try.
    bool Follow(CWnd& board, bool displayChanged, bool& restart);

    static constexpr int kFitAttempts = 3;
    // For this long after the board is shown, it belongs on the monitor it was shown on:
    // a move meanwhile is a window manager's placement.
    static constexpr DWORD kPlacementMs = 1000;
    // Fits this far apart are each a first try: the board kept its monitor meanwhile.
    static constexpr DWORD kFitForgivenMs = 2000;

private:
    enum class Fit {
        Covers,   // the board is the whole of its monitor, as it was
        Fitted,   // it was made to cover it, and does for now
        Refused,  // it was made to cover it, and is not
        NotNow,   // minimised, on its way there, or on a monitor that is gone
    };
    // Makes the shown board cover exactly the monitor it is on: a window manager, a display
    // change or Windows+Shift+Arrow may leave it smaller, larger or across two monitors.
    // onIt: the board is on that monitor now, not being taken back from another.
    Fit FitToItsMonitor(CWnd& board, HMONITOR monitor, bool onIt, RECT& monitorRect);

    const MonitorSource* m_monitors = &WindowsMonitors();
    bool m_bFitting = false;
    bool m_bShown = false;
    HMONITOR m_hShownOn = nullptr;          // the monitor the touches come from
    DWORD m_shownMs = 0;                    // when the board was shown
    HMONITOR m_hRefusingMonitor = nullptr;  // where the tries are counted
    int m_nRefusals = 0;                    // tries in a row to make the board cover it
    DWORD m_lastFitMs = 0;                  // when the last try was
    RECT m_rcLaidOut{0, 0, 0, 0};           // the window rectangle last laid out
};
