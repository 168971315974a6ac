// Sizes on the project's own surfaces are given for 1080 lines and grow with the monitor's
// smaller side, never shrink: readable at 3840 x 2160, and what fits at 800 x 600 already
// fits. Knows nothing of windows.
#pragma once

constexpr int kSurfaceDesignLines = 1080;

constexpr int ScaledForMonitor(int pixels, int width, int height) {
    const int side = width < height ? width : height;
    return side > kSurfaceDesignLines ? pixels * side / kSurfaceDesignLines : pixels;
}
