#include "plausibility.h"

#include <cmath>
#include <cstdint>

namespace calibration {

namespace {

constexpr double kDeviceSpan = 16384.0;  // device units 0 to 16383 on each axis
constexpr double kReachInScreens = 2.0;
constexpr double kLeastArea = 1.0 / 8.0;
constexpr double kMostArea = 8.0;

std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

bool WithinReach(double value) {
    return value >= -kReachInScreens * kDeviceSpan &&
           value <= (1.0 + kReachInScreens) * kDeviceSpan;
}

}  // namespace

bool TouchesMatchTargets(const Point targets[3], const Point touches[3]) {
    for (int i = 0; i < 3; ++i) {
        const std::int64_t own = SquaredDistance(touches[i], targets[i]);
        for (int j = 0; j < 3; ++j) {
            if (j != i && SquaredDistance(touches[i], targets[j]) < own) return false;
        }
    }
    return true;
}

BlockCheck CheckBlock(const CoefficientBlock& block) {
    if (block.nMapScale <= 0) return BlockCheck::ScaleNotPositive;
    const double s = block.nMapScale;
    const double a = block.nMapXFromX / s, b = block.nMapXFromY / s, c = block.nMapXOffset / s;
    const double d = block.nMapYFromX / s, e = block.nMapYFromY / s, f = block.nMapYOffset / s;
    const double area = std::fabs(a * e - b * d);
    if (!(area >= kLeastArea && area <= kMostArea)) return BlockCheck::Degenerate;
    const double corners[2] = {0.0, kDeviceSpan - 1.0};
    for (const double rx : corners) {
        for (const double ry : corners) {
            if (!WithinReach(a * rx + b * ry + c) || !WithinReach(d * rx + e * ry + f)) {
                return BlockCheck::OutOfReach;
            }
        }
    }
    return BlockCheck::Usable;
}

const char* DescribeBlockCheck(BlockCheck check) {
    switch (check) {
        case BlockCheck::Usable: return "usable";
        case BlockCheck::ScaleNotPositive: return "its scale is not positive";
        case BlockCheck::Degenerate:
            return "its map squeezes or stretches the touch area beyond any frame (less than "
                   "an eighth or more than 8 times the screen)";
        case BlockCheck::OutOfReach:
            return "its map sends touches more than two screens beyond the screen's edge";
    }
    return "unknown";
}

}  // namespace calibration
