// A dialog that is the whole of one monitor, the one the touches come from: the
// calibration's board and the check.
#pragma once

#include <windows.h>

#include "framework/dialog.h"
#include "full_screen.h"

class CFullScreenDialog : public CDialog {
    DECLARE_DYNAMIC(CFullScreenDialog)
public:
    explicit CFullScreenDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Where the monitors and the touch device are: Windows, unless a test, or the dialog
    // this one opens over, says otherwise. Set before the window exists.
    void SetMonitors(const MonitorSource& monitors) { m_placement.SetMonitors(monitors); }

protected:
    // Shows the dialog, not shown yet, maximised on the touch monitor and lays it out.
    void ShowOnTouchMonitor();
    // Called when the dialog covers its monitor at a new size or place, or the display
    // changed: lays it out for its client size, and starts its sequence again when restart
    // says so (touches taken on one monitor, or at one resolution, mean nothing on another).
    virtual void OnMonitorLayout(int width, int height, bool restart) = 0;

    // Called when the dialog's size changes: see OnPlacementChanged.
    void OnSize(UINT nType, int cx, int cy);
    // Called when the dialog moves: see OnPlacementChanged.
    void OnMove(int x, int y);
    // Called when a monitor comes, goes or changes resolution: see OnPlacementChanged; the
    // sequence starts again whatever the size.
    void OnDisplayChange(UINT bitsPerPixel, int width, int height);
    // Called when a touch comes down again on the spot it left within the double-click time:
    // a dialog's window class takes double clicks, and on a touch surface every one is a
    // press like any other.
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    // Called when Windows' tablet support asks which of its gestures the window wants: none.
    LRESULT OnQueryGestures(WPARAM wParam, LPARAM lParam);
    // Called for a right button's press (or double click) and release: where Windows still
    // makes one of a long press, it is the touch it was, taken as the left button's.
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    // Called when a window manager kept the dialog from covering its monitor: tries again.
    LRESULT OnFitAgain(WPARAM wParam, LPARAM lParam);

    // Where a touch landed: the midpoint of where it went down and came up.
    static POINT TouchMidpoint(POINT down, POINT up) {
        return {(down.x + up.x) / 2, (down.y + up.y) / 2};
    }

    // Once shown, the dialog stays the whole of its monitor.
    MonitorPlacement m_placement;

private:
    // Keeps the shown dialog covering exactly the monitor it is on, and lays it out
    // once it does.
    void OnPlacementChanged(bool displayChanged);

    DECLARE_MESSAGE_MAP()
};
