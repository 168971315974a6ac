#include "check_layout.h"

namespace check {

Box ResultButtonBox(int slot, int count, int width, int height) {
    calibration::Point targets[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, targets);
    // Halfway between the middle row and the bottom row: the widest band without a mark.
    const int middle = (targets[3].y + targets[6].y) / 2;
    const int buttonWidth = ScaledForMonitor(kResultButtonWidth, width, height);
    const int buttonHeight = ScaledForMonitor(kSurfaceButtonHeight, width, height);
    const int margin = ScaledForMonitor(kSurfaceButtonMargin, width, height);
    const int rowWidth = count * buttonWidth + (count - 1) * margin;
    const int left = (width - rowWidth) / 2 + (count - 1 - slot) * (buttonWidth + margin);
    const int top = middle - buttonHeight / 2;
    return {left, top, left + buttonWidth, top + buttonHeight};
}

Box MarkBox(calibration::Point t, int width, int height) {
    const int reach = ScaledForMonitor(kMarkReach, width, height);
    return {t.x - reach, t.y - reach, t.x + reach + 1, t.y + reach + 1};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace check
