#include "check_layout.h"

#include <algorithm>
#include <cmath>

namespace check {

Box ResultButtonBox(int slot, int count, int width, int height) {
    calibration::Point targets[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, targets);
    // Halfway between the middle row and the bottom row: the widest band without a mark.
    const int middle = (targets[3].y + targets[6].y) / 2;
    const int buttonWidth = ScaledForMonitor(kResultButtonWidth, width, height);
    const int buttonHeight = ScaledForMonitor(kSurfaceButtonHeight, width, height);
    const int margin = ScaledForMonitor(kSurfaceButtonMargin, width, height);
    const auto rowWidth = [&](int buttons) {
        return buttons * buttonWidth + (buttons - 1) * margin;
    };
    // A narrow screen takes them in two rows, the first one fuller.
    const int rows = rowWidth(count) + 2 * margin > width ? 2 : 1;
    const int perRow = (count + rows - 1) / rows;
    const int row = slot / perRow;
    const int inRow = row == 0 ? perRow : count - perRow;
    const int column = slot % perRow;
    const int left = (width - rowWidth(inRow)) / 2 + (inRow - 1 - column) * (buttonWidth + margin);
    const int top = rows == 1 ? middle - buttonHeight / 2
                              : middle - buttonHeight - margin / 2 + row * (buttonHeight + margin);
    return {left, top, left + buttonWidth, top + buttonHeight};
}

VectorScale DrawnScale(double largestPixels, int width, int height) {
    const int length = VectorLength(width, height);
    if (largestPixels > length) {
        return {1, static_cast<int>(std::ceil(largestPixels / length))};
    }
    return {static_cast<int>(std::clamp(length / std::fmax(largestPixels, 1.0), 1.0, 20.0)), 1};
}

Box MarkBox(calibration::Point t, int width, int height) {
    const int reach = ScaledForMonitor(kMarkReach, width, height);
    return {t.x - reach, t.y - reach, t.x + reach + 1, t.y + reach + 1};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box DrawnMarks(calibration::Point target, calibration::Point touch, VectorScale scale, int width,
               int height) {
    const calibration::Point end{target.x + (touch.x - target.x) * scale.magnify / scale.shrink,
                                 target.y + (touch.y - target.y) * scale.magnify / scale.shrink};
    const int cross = kDrawnCrossReach + 2, tip = ScaledForMonitor(8, width, height);
    return {std::min(target.x - cross, end.x - tip), std::min(target.y - cross, end.y - tip),
            std::max(target.x + cross, end.x + tip) + 1,
            std::max(target.y + cross, end.y + tip) + 1};
}

TextPlace ResultTextPlace(int preferredTop, int textHeight,
                          const Box marks[calibration::kCheckPoints]) {
    // The band between the first row's marks and the second's.
    int low = marks[0].bottom, high = marks[3].top;
    for (int k = 1; k < 3; ++k) {
        low = std::max(low, marks[k].bottom);
        high = std::min(high, marks[k + 3].top);
    }
    const int top = std::max(low, std::min(preferredTop, high - textHeight));
    return {top, top + textHeight <= high};
}

}  // namespace check
