// A board that is the whole of one monitor, whatever moves or sizes it: the calibration's
// and the check's alike.
#pragma once

#include <windows.h>

#include "framework/wnd.h"
#include "touch_monitor.h"

// Keeps a full-screen board on the whole of one monitor, and tells when the monitor under
// its sequence changed: touches taken on one monitor, or at one resolution, are
// meaningless on another.
class MonitorPlacement {
public:
    // Where the monitors and the touch device are: Windows, unless a test says otherwise.
    // Set before Show.
    void SetMonitors(const MonitorSource& monitors) { m_monitors = &monitors; }
    // Shows the board, not shown yet, maximised on the monitor the touches come from; Follow
    // then makes it cover that monitor.
    void Show(CWnd& board);
    // Called when the board was sized or moved, or the display changed: makes a shown board
    // cover exactly the monitor it is on. True when there is a board to lay out (one not
    // shown yet is laid out at whatever size it has); restart then says whether its
    // sequence starts again: on another monitor, a new size, or any display change.
    bool Follow(CWnd& board, bool displayChanged, bool& restart);

private:
    // Makes the shown board cover exactly the monitor it is on: a window manager, a display
    // change or Windows+Shift+Arrow may leave it smaller, larger or across two monitors.
    // True, with that monitor's rectangle, when it does; false while minimised or on its
    // way there.
    bool CoversItsMonitor(CWnd& board, RECT& monitorRect);

    const MonitorSource* m_monitors = &WindowsMonitors();
    bool m_bFitting = false;
    bool m_bShown = false;
    RECT m_rcMonitor{0, 0, 0, 0};
};
