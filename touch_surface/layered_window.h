// Translucency for a top-level window. The layered style goes on only together with its
// attributes: a layered window without them is never drawn, yet still takes the input.
#pragma once

#include <windows.h>

// How opaque a touch surface is: 200 of 255, the board's and the check's alike.
constexpr BYTE kSurfaceAlpha = 200;

using PFN_SET_LAYERED_WINDOW_ATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// SetLayeredWindowAttributes from the USER32 this process already has; null if it has none.
PFN_SET_LAYERED_WINDOW_ATTRIBUTES FindSetLayeredWindowAttributes();

// Makes the window layered with a constant alpha (no colour key). Without the function, or
// when it fails, the window is left without the layered style. True when translucent.
bool MakeWindowTranslucent(HWND window, BYTE alpha,
                           PFN_SET_LAYERED_WINDOW_ATTRIBUTES setLayeredWindowAttributes);
