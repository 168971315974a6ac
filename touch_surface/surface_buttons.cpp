#include "surface_buttons.h"

void LayOutButtonRow(CButton* const row[], int count, int clientWidth, int clientHeight,
                     int width) {
    const int top = clientHeight - kSurfaceButtonHeight - kSurfaceButtonMargin;
    for (int slot = 0; slot < count; ++slot) {
        if (!::IsWindow(row[slot]->m_hWnd)) continue;
        row[slot]->MoveWindow(clientWidth - (kSurfaceButtonMargin + width) * (slot + 1), top, width,
                              kSurfaceButtonHeight, TRUE);
    }
}

void ShowSurfaceButton(CButton& button, bool show) {
    if (!button.m_hWnd) return;  // not made yet: nothing to show or hide
    button.ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    if (show) button.InvalidateRect(nullptr, TRUE);
}
