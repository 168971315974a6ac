// The height of the buttons on a touch surface and the room between them, the board's and
// the check's alike. Knows
// nothing of windows, so that layouts can be tested without them.
#pragma once

constexpr int kSurfaceButtonHeight = 50;
// Between buttons, and to the right and bottom edges of the surface.
constexpr int kSurfaceButtonMargin = 15;
