/*
 * Re-maximises a restored full-screen board and places its buttons from the right edge, keeping no
 * state.
 */
#include "full_screen.h"

bool KeepsFullScreen(CWnd& board, UINT sizeType, bool fullScreen) {
    if (sizeType == SIZE_MINIMIZED) return true;
    if (sizeType == SIZE_RESTORED && fullScreen) {
        // Brings a further size change, SIZE_MAXIMIZED, for which this returns false.
        board.ShowWindow(SW_SHOWMAXIMIZED);
        return true;
    }
    return false;
}

void LayOutButtonRow(CButton* const row[], int count, int clientWidth, int top, SIZE button,
                     int margin) {
    for (int slot = 0; slot < count; ++slot) {
        // A skipped button leaves its slot empty.
        if (!::IsWindow(row[slot]->m_hWnd)) continue;
        // Width 1000, margin 10, cx 80: left edges 910, 820, 730.
        row[slot]->MoveWindow(clientWidth - (margin + button.cx) * (slot + 1), top, button.cx,
                              button.cy, TRUE);
    }
}
