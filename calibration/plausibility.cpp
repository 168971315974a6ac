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

// Widens before subtracting, since the difference of two 32-bit values may not fit in 32 bits.
std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// An affine map of the plane: (x, y) -> (a x + b y + c, d x + e y + f).
struct Affine {
    double a, b, c, d, e, f;
    bool valid;
};

// The block's map from raw units to pixels of a width x height screen.
Affine PixelsFromRaw(const CoefficientBlock& block, double width, double height) {
    const double s = block.nMapScale;
    // Passing 16383 for width and height makes both factors 1, so the same function also yields
    // reported units.
    const double kx = width / (kDeviceSpan - 1), ky = height / (kDeviceSpan - 1);
    return {kx * block.nMapXFromX / s, kx * block.nMapXFromY / s, kx * block.nMapXOffset / s,
            ky * block.nMapYFromX / s, ky * block.nMapYFromY / s, ky * block.nMapYOffset / s,
            block.nMapScale > 0};
}

// Inverts the linear part through its determinant, then sends the negated offset back through it.
// The negated comparison rejects a NaN determinant as well as zero.
Affine Inverse(const Affine& m) {
    const double det = m.a * m.e - m.b * m.d;
    if (!m.valid || !(std::fabs(det) > 0)) return {0, 0, 0, 0, 0, 0, false};
    const double a = m.e / det, b = -m.b / det, d = -m.d / det, e = m.a / det;
    return {a, b, -(a * m.c + b * m.f), d, e, -(d * m.c + e * m.f), true};
}

// The map that applies inner, then outer.
Affine Compose(const Affine& outer, const Affine& inner) {
    return {outer.a * inner.a + outer.b * inner.d,
            outer.a * inner.b + outer.b * inner.e,
            outer.a * inner.c + outer.b * inner.f + outer.c,
            outer.d * inner.a + outer.e * inner.d,
            outer.d * inner.b + outer.e * inner.e,
            outer.d * inner.c + outer.e * inner.f + outer.f,
            outer.valid && inner.valid};
}

void Apply(const Affine& m, double x, double y, double& ox, double& oy) {
    ox = m.a * x + m.b * y + m.c;
    oy = m.d * x + m.e * y + m.f;
}

}  // namespace

// Tapping the first target twice puts the second touch nearer to target 0 than to its own, which
// fails. The comparison is strict, so a tie passes.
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
    // Returning here leaves the defaults, scales of 1 and moves of 0, which look like no change;
    // callers have to look at readable first.
    if (present.nMapScale <= 0 || proposed.nMapScale <= 0) return change;
    // Where a touch reported at a point now is reported after the write, in reported units.
    const Affine reportedNow = PixelsFromRaw(present, kDeviceSpan - 1, kDeviceSpan - 1);
    const Affine rawFromNow = Inverse(reportedNow);
    if (!rawFromNow.valid) return change;
    change.readable = true;
    const Affine m = Compose(PixelsFromRaw(proposed, kDeviceSpan - 1, kDeviceSpan - 1), rawFromNow);
    // The axes' scales: the linear part's singular values.
    const double sum = m.a * m.a + m.b * m.b + m.d * m.d + m.e * m.e;
    const double det = m.a * m.e - m.b * m.d;
    // The squared singular values solve t*t - sum*t + det*det = 0. A map that doubles x and keeps
    // y has sum 5 and det 2, so spread 3 and scales 2 and 1. Rounding can push either difference
    // slightly below zero, where the root would be NaN, hence the clamps.
    const double spread = std::sqrt(std::fmax(sum * sum - 4 * det * det, 0.0));
    change.largestScale = std::sqrt((sum + spread) / 2);
    change.smallestScale = std::sqrt(std::fmax((sum - spread) / 2, 0.0));
    // A move in screens; a NaN stays one, and passes no limit.
    const auto move = [&](double x, double y) {
        double mx, my;
        Apply(m, x, y, mx, my);
        const double dx = std::fabs(mx - x), dy = std::fabs(my - y);
        // With a NaN in dx the comparison below would be false and return dy, hiding it.
        if (dx != dx || dy != dy) return dx + dy;
        return (dx >= dy ? dx : dy) / kDeviceSpan;
    };
    const double centre = (kDeviceSpan - 1) / 2;
    change.centreMove = move(centre, centre);
    change.cornerMove = 0;
    // An affine map's displacement over a rectangle is largest at a corner, so four points bound
    // the whole screen.
    for (const double x : {0.0, kDeviceSpan - 1}) {
        for (const double y : {0.0, kDeviceSpan - 1}) {
            const double corner = move(x, y);
            if (!(corner <= change.cornerMove)) change.cornerMove = corner;
        }
    }
    return change;
}

BlockCheck CheckBlock(const CoefficientBlock& present, const CoefficientBlock& proposed) {
    // Tested before measuring, because the measurement reports a bad proposed scale as unreadable
    // too, which would blame the present block.
    if (proposed.nMapScale <= 0) return BlockCheck::ScaleNotPositive;
    const BlockChange change = MeasureBlockChange(present, proposed);
    if (!change.readable) return BlockCheck::PresentUnreadable;
    if (!(change.smallestScale >= 1 / kMostAxisScale && change.largestScale <= kMostAxisScale)) {
        return BlockCheck::Degenerate;
    }
    // Mirroring x about the centre moves the centre by 0 and the corners by 16383/16384 of a
    // screen, so it stays within both limits.
    if (!(change.centreMove <= kCentreReach) || !(change.cornerMove <= kCornerReach)) {
        return BlockCheck::OutOfReach;
    }
    return BlockCheck::Usable;
}

bool TakesCorrections(const CoefficientBlock& present) {
    if (present.nMapScale <= 0) return false;
    // Its own shape, whatever the raw units: no mounting stretches one axis against the
    // other by more than its corrections may (a third one way, 3 times the other).
    const BlockChange shape = MeasureBlockChange({1, 0, 0, 0, 1, 0, 1}, present);
    if (!(shape.largestScale <= kMostAxisScale * kMostAxisScale * shape.smallestScale)) {
        return false;
    }
    constexpr CalibrationTransform kNone{1, 0, 0, 0, 1, 0, 1};
    CoefficientBlock composed = present;
    return ComposeTouchParam(kNone, composed) == ComposeStatus::Composed &&
           CheckBlock(present, composed) == BlockCheck::Usable;
}

double WrittenBlockErrorPixels(const CalibrationTransform& transform, std::int32_t width,
                               std::int32_t height, const CoefficientBlock& present,
                               const CoefficientBlock& written) {
    const Affine rawFromPixels = Inverse(PixelsFromRaw(present, width, height));
    const Affine pixelsFromRaw = PixelsFromRaw(written, width, height);
    const Affine presentFromRaw = PixelsFromRaw(present, kDeviceSpan - 1, kDeviceSpan - 1);
    const double d = transform.nDivisor;
    const Affine correction{transform.nXFromX / d,  transform.nXFromY / d, transform.nXOffset / d,
                            transform.nYFromX / d,  transform.nYFromY / d, transform.nYOffset / d,
                            transform.nDivisor != 0};
    if (!rawFromPixels.valid || !pixelsFromRaw.valid || !correction.valid) return HUGE_VAL;
    const double kx = width / (kDeviceSpan - 1), ky = height / (kDeviceSpan - 1);
    double worst = 0;
    for (const double x : {0.0, width - 1.0}) {
        for (const double y : {0.0, height - 1.0}) {
            // The raw reading that lands on this corner now, where the written block puts it,
            // and where the correction itself, unrounded, would.
            double rx, ry, wx, wy, px, py, ex, ey;
            Apply(rawFromPixels, x, y, rx, ry);
            Apply(pixelsFromRaw, rx, ry, wx, wy);
            Apply(presentFromRaw, rx, ry, px, py);
            Apply(correction, px, py, ex, ey);
            // The correction works in reported units, so its result is brought to pixels before
            // comparing.
            const double error = std::hypot(wx - kx * ex, wy - ky * ey);
            if (!(error <= worst)) worst = error;
        }
    }
    return worst;
}

double MostWrittenBlockErrorPixels(std::int32_t width, std::int32_t height) {
    return 0.0025 * (width > height ? width : height);
}

}  // namespace calibration
