// The board's drawing operations, shared by the handlers that draw at once and by the
// repaint. Each takes a device context and may be given none: then it draws nothing.
#pragma once

#include <windows.h>

namespace surface_painter {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kTargetHalfSize = 100;

// The 200 x 200 square around a target centre.
RECT TargetSquare(POINT centre);

// Fills the whole client area with the background, outlined in red 3 pixels wide.
void PaintBackground(HDC hDC, const RECT& client, COLORREF background);
// White 20-point Arial on a black band, centred horizontally, its top at mid-height.
void PaintPrompt(HDC hDC, const RECT& client, const wchar_t* text);
// The light-grey square with black circles and cross.
void PaintTarget(HDC hDC, POINT centre);
// Circles and cross again, in red: the target has been touched.
void PaintTouchedMarks(HDC hDC, POINT centre);

}  // namespace surface_painter
