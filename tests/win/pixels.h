// Reading back what was drawn on a window.
#pragma once

#include <windows.h>

inline COLORREF PixelAt(HWND window, int x, int y) {
    const HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// Whether any pixel within radius of (x, y) has the colour: drawn shapes are rasterised,
// so a test names a place, not a pixel.
inline bool ColourNear(HWND window, int x, int y, int radius, COLORREF colour) {
    const HDC dc = ::GetDC(window);
    bool found = false;
    for (int dy = -radius; dy <= radius && !found; ++dy) {
        for (int dx = -radius; dx <= radius && !found; ++dx) {
            found = ::GetPixel(dc, x + dx, y + dy) == colour;
        }
    }
    ::ReleaseDC(window, dc);
    return found;
}
