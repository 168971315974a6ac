#include "accuracy_check.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "plausibility.h"

namespace calibration {
namespace {

constexpr double kDeviceMax = 16383.0;
constexpr int kBouncePixels = 7;
constexpr std::uint32_t kBounceMs = 300;
constexpr double kLeastSpread = kDeviceMax / 100;

}  // namespace

void CheckTargets(std::int32_t width, std::int32_t height, Point targets[kCheckPoints]) {
    const std::int32_t xs[3] = {width / 10, width / 2, width - width / 10};
    const std::int32_t ys[3] = {height / 10, height / 2, height - height / 10};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            targets[row * 3 + column] = {xs[column], ys[row]};
    }
}

CheckSummary SummariseErrors(const Point targets[], const Point touches[], std::size_t count) {
    CheckSummary summary;
    if (count == 0) return summary;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = std::hypot(static_cast<double>(touches[i].x) - targets[i].x,
                                    static_cast<double>(touches[i].y) - targets[i].y);
        summary.maxPixels = std::fmax(summary.maxPixels, d);
        sum += d;
    }
    summary.meanPixels = sum / static_cast<double>(count);
    return summary;
}

bool IsBounce(Point previous, std::uint32_t previousMs, Point next, std::uint32_t nextMs) {
    const std::int64_t dx = std::int64_t{next.x} - previous.x;
    const std::int64_t dy = std::int64_t{next.y} - previous.y;
    return static_cast<std::uint32_t>(nextMs - previousMs) <= kBounceMs &&
           dx * dx + dy * dy <= kBouncePixels * kBouncePixels;
}

ImproveStatus ImproveBlock(const Point targets[], const Point touches[], std::size_t count,
                           std::int32_t width, std::int32_t height, CoefficientBlock& block) {
    if (count < 3) return ImproveStatus::TooFewPoints;
    if (block.nMapScale == 0) return ImproveStatus::ScaleZero;
    // Reported units (what the device sends now) and the units it should send instead.
    const double kx = kDeviceMax / width, ky = kDeviceMax / height;
    double mu = 0, mv = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < count; ++i) {
        mu += touches[i].x * kx;
        mv += touches[i].y * ky;
        mx += targets[i].x * kx;
        my += targets[i].y * ky;
    }
    const double n = static_cast<double>(count);
    mu /= n, mv /= n, mx /= n, my /= n;
    double suu = 0, suv = 0, svv = 0, sxu = 0, sxv = 0, syu = 0, syv = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double u = touches[i].x * kx - mu, v = touches[i].y * ky - mv;
        const double x = targets[i].x * kx - mx, y = targets[i].y * ky - my;
        suu += u * u, suv += u * v, svv += v * v;
        sxu += x * u, sxv += x * v, syu += y * u, syv += y * v;
    }
    // The touches must spread across the screen in every direction: a line or a point fits
    // no affine map, and a narrow band only a wild one. The narrowest spread (the smaller
    // principal axis) must reach a hundredth of the screen, as a root mean square.
    const double det = suu * svv - suv * suv;
    const double narrowest =
        ((suu + svv) - std::sqrt((suu - svv) * (suu - svv) + 4 * suv * suv)) / 2 / n;
    if (!(narrowest >= kLeastSpread * kLeastSpread) || !(det > 0)) {
        return ImproveStatus::Degenerate;
    }
    // Correction in reported units: target = A * reported + t.
    const double a00 = (sxu * svv - sxv * suv) / det, a01 = (sxv * suu - sxu * suv) / det;
    const double a10 = (syu * svv - syv * suv) / det, a11 = (syv * suu - syu * suv) / det;
    const double t0 = mx - a00 * mu - a01 * mv, t1 = my - a10 * mu - a11 * mv;

    // Applied after the device's map: each new field at the block's own scale s.
    const double s = block.nMapScale;
    const double p00 = block.nMapXFromX, p01 = block.nMapXFromY, p02 = block.nMapXOffset;
    const double p10 = block.nMapYFromX, p11 = block.nMapYFromY, p12 = block.nMapYOffset;
    const double fields[6] = {a00 * p00 + a01 * p10,          a00 * p01 + a01 * p11,
                              a00 * p02 + a01 * p12 + s * t0, a10 * p00 + a11 * p10,
                              a10 * p01 + a11 * p11,          a10 * p02 + a11 * p12 + s * t1};
    std::int32_t rounded[6];
    for (int i = 0; i < 6; ++i) {
        const double r = std::nearbyint(fields[i]);
        if (!(r >= std::numeric_limits<std::int32_t>::min() &&
              r <= std::numeric_limits<std::int32_t>::max())) {
            return ImproveStatus::OutOfRange;
        }
        rounded[i] = static_cast<std::int32_t>(r);
    }
    const CoefficientBlock improved{rounded[0], rounded[1], rounded[2],     rounded[3],
                                    rounded[4], rounded[5], block.nMapScale};
    if (CheckBlock(improved) != BlockCheck::Usable) return ImproveStatus::Unusable;
    block = improved;
    return ImproveStatus::Improved;
}

const char* DescribeImproveStatus(ImproveStatus status) {
    switch (status) {
        case ImproveStatus::Improved: return "improved";
        case ImproveStatus::TooFewPoints: return "fewer than three touches";
        case ImproveStatus::Degenerate: return "the touches lie on one line or in one place";
        case ImproveStatus::OutOfRange:
            return "the correction does not fit the device's whole numbers";
        case ImproveStatus::Unusable: return "the correction is no map a touch frame could use";
        case ImproveStatus::ScaleZero: return "the device's calibration has a scale of 0";
    }
    return "unknown";
}

}  // namespace calibration
