#include "plausibility.h"

#include <cmath>
#include <initializer_list>
#include <cstdint>

namespace calibration {

namespace {

constexpr double kDeviceSpan = 16384.0;  // reported units 0 to 16383 on each axis
constexpr double kMostAxisScale = 3.0;
constexpr double kCentreReach = 0.5;  // in screens
constexpr double kCornerReach = 1.5;

std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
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

BlockChange MeasureBlockChange(const CoefficientBlock& present, const CoefficientBlock& proposed) {
    BlockChange change;
    if (present.nMapScale <= 0 || proposed.nMapScale <= 0) return change;
    // present: reported = (A raw + a) / sp; proposed: reported' = (B raw + b) / sn.
    const double a00 = present.nMapXFromX, a01 = present.nMapXFromY;
    const double a10 = present.nMapYFromX, a11 = present.nMapYFromY;
    const double detA = a00 * a11 - a01 * a10;
    if (!(std::fabs(detA) > 0)) return change;
    change.readable = true;
    const double b00 = proposed.nMapXFromX, b01 = proposed.nMapXFromY;
    const double b10 = proposed.nMapYFromX, b11 = proposed.nMapYFromY;
    // The correction reported' = M reported + t, with M = (sp / sn) B A^-1 and
    // t = (b - B A^-1 a) / sn.
    const double i00 = a11 / detA, i01 = -a01 / detA, i10 = -a10 / detA, i11 = a00 / detA;
    const double k = static_cast<double>(present.nMapScale) / proposed.nMapScale;
    const double m00 = k * (b00 * i00 + b01 * i10), m01 = k * (b00 * i01 + b01 * i11);
    const double m10 = k * (b10 * i00 + b11 * i10), m11 = k * (b10 * i01 + b11 * i11);
    const double ao = present.nMapXOffset, bo = present.nMapYOffset;
    const double t0 =
        (proposed.nMapXOffset - (b00 * (i00 * ao + i01 * bo) + b01 * (i10 * ao + i11 * bo))) /
        proposed.nMapScale;
    const double t1 =
        (proposed.nMapYOffset - (b10 * (i00 * ao + i01 * bo) + b11 * (i10 * ao + i11 * bo))) /
        proposed.nMapScale;
    // The axes' scales: M's singular values.
    const double sum = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
    const double det = m00 * m11 - m01 * m10;
    const double spread = std::sqrt(std::fmax(sum * sum - 4 * det * det, 0.0));
    change.largestScale = std::sqrt((sum + spread) / 2);
    change.smallestScale = std::sqrt(std::fmax((sum - spread) / 2, 0.0));
    // A move in screens; a NaN stays one, and passes no limit.
    const auto move = [&](double x, double y) {
        const double dx = std::fabs(m00 * x + m01 * y + t0 - x);
        const double dy = std::fabs(m10 * x + m11 * y + t1 - y);
        if (dx != dx || dy != dy) return dx + dy;
        return (dx >= dy ? dx : dy) / kDeviceSpan;
    };
    const double centre = (kDeviceSpan - 1) / 2;
    change.centreMove = move(centre, centre);
    change.cornerMove = 0;
    for (const double x : {0.0, kDeviceSpan - 1}) {
        for (const double y : {0.0, kDeviceSpan - 1}) {
            const double corner = move(x, y);
            if (!(corner <= change.cornerMove)) change.cornerMove = corner;
        }
    }
    return change;
}

BlockCheck CheckBlock(const CoefficientBlock& present, const CoefficientBlock& proposed) {
    if (proposed.nMapScale <= 0) return BlockCheck::ScaleNotPositive;
    const BlockChange change = MeasureBlockChange(present, proposed);
    if (!change.readable) return BlockCheck::PresentUnreadable;
    if (!(change.smallestScale >= 1 / kMostAxisScale && change.largestScale <= kMostAxisScale)) {
        return BlockCheck::Degenerate;
    }
    if (!(change.centreMove <= kCentreReach) || !(change.cornerMove <= kCornerReach)) {
        return BlockCheck::OutOfReach;
    }
    return BlockCheck::Usable;
}

const char* DescribeBlockCheck(BlockCheck check) {
    switch (check) {
        case BlockCheck::Usable: return "usable";
        case BlockCheck::ScaleNotPositive: return "its scale is not positive";
        case BlockCheck::PresentUnreadable:
            return "the device's present calibration has no inverse to judge it against";
        case BlockCheck::Degenerate:
            return "it would squeeze or stretch where touches land beyond any mounting (by "
                   "more than 3 times)";
        case BlockCheck::OutOfReach:
            return "it would move where touches land further than any mounting (the centre "
                   "by more than half a screen)";
    }
    return "unknown";
}

}  // namespace calibration
