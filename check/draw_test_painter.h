// The draw test's drawing operations for its one paint routine. Each takes a device
// context and may be given none: then it draws nothing.
#pragma once

#include <windows.h>

#include "draw_analysis.h"
#include "draw_test_layout.h"

namespace draw_test_painter {

// The cells' faint grid, the cells drawn over shaded.
void PaintGrid(HDC hDC, const RECT& client, const draw_test::DrawAnalysis& analysis);
// Sizes are given for 1080 lines and drawn at `percent` of them.
// Every stroke, thin and bright.
void PaintStrokes(HDC hDC, const draw_test::DrawAnalysis& analysis, int percent);
// A red dot where each break's touch went up, a yellow ring around each stuck touch.
void PaintFindings(HDC hDC, const draw_test::DrawAnalysis& analysis, int percent);
// Close: a framed box with its word, drawn on the surface, which a tap presses.
void PaintClose(HDC hDC, const RECT& box, const wchar_t* text, int percent);

}  // namespace draw_test_painter
