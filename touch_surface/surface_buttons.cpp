/*
 * Places a surface's buttons from the right edge leftwards, and shows or hides them one by one.
 */
#include "surface_buttons.h"

void LayOutButtonRow(CButton* const row[], int count, int clientWidth, int clientHeight, int width,
                     int height, int margin) {
    const int top = clientHeight - height - margin;
    for (int slot = 0; slot < count; ++slot) {
        // A button without a window still uses up its slot, leaving a gap.
        if (!::IsWindow(row[slot]->m_hWnd)) continue;
        // With a client width of 1000, width 100 and margin 15, the first button starts at 885 and
        // the second at 770.
        row[slot]->MoveWindow(clientWidth - (margin + width) * (slot + 1), top, width, height,
                              TRUE);
    }
}

void ShowSurfaceButton(CButton& button, bool show) {
    if (!button.m_hWnd) return;  // not made yet: nothing to show or hide
    button.ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    if (show) button.InvalidateRect(nullptr, TRUE);
}
