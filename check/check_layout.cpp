#include "check_layout.h"

namespace check {

Box ResultButtonBox(int slot, int count, int width, int height) {
    calibration::Point targets[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, targets);
    // Halfway between the middle row and the bottom row: the widest band without a mark.
    const int middle = (targets[3].y + targets[6].y) / 2;
    const int rowWidth = count * kResultButtonWidth + (count - 1) * kSurfaceButtonMargin;
    const int left =
        (width - rowWidth) / 2 + (count - 1 - slot) * (kResultButtonWidth + kSurfaceButtonMargin);
    const int top = middle - kSurfaceButtonHeight / 2;
    return {left, top, left + kResultButtonWidth, top + kSurfaceButtonHeight};
}

Box MarkBox(calibration::Point t) {
    return {t.x - kMarkReach, t.y - kMarkReach, t.x + kMarkReach + 1, t.y + kMarkReach + 1};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace check
