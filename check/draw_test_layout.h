// Where the draw test puts its Close and its text: the whole screen is to be drawn on, so
// Close answers a tap only, and the text sits where no finding is. Knows nothing of windows.
#pragma once

#include <cstdint>
#include <vector>

#include "calibration/calibration.h"
#include "check_layout.h"

namespace draw_test {

// At 1080 lines; ScaledForMonitor makes them the monitor's.
constexpr int kCloseWidth = 100;
constexpr int kStuckRingRadius = 24;
constexpr int kBreakDotRadius = 6;
constexpr int kStrokeWidth = 2;

// Close, in the bottom-right corner.
check::Box CloseBox(int width, int height);

// A touch that went down and up on Close, quickly and without drawing: a press. A stroke
// that crosses it, starts or ends on it, or stays on it is drawing.
bool IsCloseTap(const check::Box& close, calibration::Point down, calibration::Point up,
                std::uint32_t heldMs, int width, int height);

// The top of a band textHeight high for the text: the highest, in sixteenths of the height
// from an eighth down, that keeps a ring's reach from every finding and stays above Close;
// an eighth when none does.
int TextTop(int width, int height, int textHeight, const std::vector<calibration::Point>& findings);

}  // namespace draw_test
