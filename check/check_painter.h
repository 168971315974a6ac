// What the check draws besides the board's own look: where each touch landed, and the
// result screen.
#pragma once

#include <windows.h>

#include "check_layout.h"

namespace check_painter {

constexpr COLORREF kPass = RGB(0, 200, 0);
constexpr COLORREF kFail = RGB(255, 60, 60);

// Each at `percent` of its size for 1080 lines.
// A small cross at the touch and a line to it from its target, in yellow.
void PaintTouch(HDC hDC, POINT target, POINT touch, int percent);
// The error at a target as a vector drawn at `scale` of its length, in the verdict's colour.
void PaintErrorVector(HDC hDC, POINT target, POINT touch, check::VectorScale scale, COLORREF colour,
                      int percent);
// Lines of text, centred horizontally and wrapped within the screen as their language
// allows, the first one's top at `top`; white unless a colour is given for the first line;
// at `percent` of their size.
void PaintLines(HDC hDC, const RECT& client, int top, const wchar_t* const* lines, int count,
                COLORREF firstColour, int percent = 100);
// The height PaintLines takes for them, wrapped as it wraps them.
int LinesHeight(HDC hDC, const RECT& client, const wchar_t* const* lines, int count,
                int percent = 100);

}  // namespace check_painter
