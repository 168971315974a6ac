// The buttons on a touch surface: one height and margin for the board's and the check's, a
// row in the bottom-right corner, shown only when they may be pressed.
#pragma once

#include <windows.h>

#include "framework/button.h"
#include "touch_surface/surface_button_size.h"

// Moves the row's buttons that have windows into the bottom-right corner, the first one
// rightmost, `margin` apart and from the edges, each `width` wide and `height` high.
void LayOutButtonRow(CButton* const row[], int count, int clientWidth, int clientHeight, int width,
                     int height = kSurfaceButtonHeight, int margin = kSurfaceButtonMargin);

// Shows a button, drawn at once over whatever the surface painted there; or hides it.
void ShowSurfaceButton(CButton& button, bool show);
