// What a board that is the whole screen does when its size changes: the calibration's
// and the check's alike.
#pragma once

#include <windows.h>

#include "framework/button.h"

// True when the size change needs nothing more: minimised, the board has no client area to
// lay out (it comes back maximised); restored by anything once it is full screen, it
// maximises itself again.
bool KeepsFullScreen(CWnd& board, UINT sizeType, bool fullScreen);

// Moves the row's buttons that have windows into the bottom-right corner, the first one
// rightmost, `margin` pixels apart and from the right edge, their tops at `top`.
void LayOutButtonRow(CButton* const row[], int count, int clientWidth, int top, SIZE button,
                     int margin);
