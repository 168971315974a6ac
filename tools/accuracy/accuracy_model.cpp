#include "accuracy_model.h"

#include <algorithm>
#include <cmath>

namespace accuracy {
namespace {

constexpr double kDeviceMax = 16383.0;
constexpr calibration::CoefficientBlock kIdentity{1000, 0, 0, 0, 1000, 0, 1000};
constexpr int kGrid = 40;  // positions per axis for the residual

struct Vec {
    double x, y;
};

// Raw frame position for a finger at screen pixel p.
Vec Raw(int width, int height, const Misalignment& e, Vec p) {
    const Vec c{width / 2.0, height / 2.0};
    const double a = e.rotationDegrees * 3.14159265358979323846 / 180.0;
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double sx = (dx + e.skew * dy) * e.scaleX, sy = dy * e.scaleY;
    const Vec moved{c.x + std::cos(a) * sx - std::sin(a) * sy + e.offsetXPixels,
                    c.y + std::sin(a) * sx + std::cos(a) * sy + e.offsetYPixels};
    return {moved.x * kDeviceMax / width, moved.y * kDeviceMax / height};
}

// Where the system puts the pointer: the block's report, scaled back to pixels.
Vec Reported(int width, int height, const calibration::CoefficientBlock& b, Vec raw) {
    const double s = b.nMapScale;
    const double x = (b.nMapXFromX * raw.x + b.nMapXFromY * raw.y + b.nMapXOffset) / s;
    const double y = (b.nMapYFromX * raw.x + b.nMapYFromY * raw.y + b.nMapYOffset) / s;
    return {x * width / kDeviceMax, y * height / kDeviceMax};
}

Residual Measure(int width, int height, const Misalignment& e,
                 const calibration::CoefficientBlock& block) {
    double worst = 0, sum = 0;
    for (int j = 0; j <= kGrid; ++j) {
        for (int i = 0; i <= kGrid; ++i) {
            const double r = ResidualAt(width, height, e, block, (width - 1.0) * i / kGrid,
                                        (height - 1.0) * j / kGrid);
            worst = std::max(worst, r);
            sum += r;
        }
    }
    return {worst, sum / ((kGrid + 1) * (kGrid + 1))};
}

}  // namespace

double ResidualAt(int width, int height, const Misalignment& e,
                  const calibration::CoefficientBlock& block, double x, double y) {
    const Vec seen = Reported(width, height, block, Raw(width, height, e, {x, y}));
    return std::hypot(seen.x - x, seen.y - y);
}

Outcome Simulate(int width, int height, const Misalignment& e) {
    calibration::Point targets[3], touches[3];
    calibration::TargetCentres(width, height, targets);
    for (int k = 0; k < 3; ++k) {
        const Vec t{static_cast<double>(targets[k].x), static_cast<double>(targets[k].y)};
        const Vec seen = Reported(width, height, kIdentity, Raw(width, height, e, t));
        touches[k] = {static_cast<std::int32_t>(std::lround(seen.x)),
                      static_cast<std::int32_t>(std::lround(seen.y))};
    }
    Outcome outcome{false, kIdentity, Measure(width, height, e, kIdentity), {}};
    calibration::CalibrationTransform transform{};
    calibration::CoefficientBlock block = kIdentity;
    if (calibration::SolveCalibration(targets, touches, width, height, transform) ==
            calibration::SolveStatus::Solved &&
        calibration::ComposeTouchParam(transform, block) == calibration::ComposeStatus::Composed) {
        outcome.written = true;
        outcome.block = block;
    }
    outcome.after = Measure(width, height, e, outcome.block);
    return outcome;
}

}  // namespace accuracy
