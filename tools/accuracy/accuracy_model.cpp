#include "accuracy_model.h"

#include <algorithm>

#include "calibration/accuracy_check.h"
#include "calibration/plausibility.h"

namespace accuracy {
namespace {

constexpr calibration::CoefficientBlock kIdentity{1000, 0, 0, 0, 1000, 0, 1000};
constexpr int kGrid = 40;  // positions per axis for the residual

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

// Where a finger exactly on each target is delivered under the block.
template <std::size_t N>
void TouchTargets(int width, int height, const Misalignment& e,
                  const calibration::CoefficientBlock& block,
                  const calibration::Point (&targets)[N], calibration::Point (&touches)[N]) {
    for (std::size_t k = 0; k < N; ++k) {
        touches[k] = touch_model::Landing(
            width, height, e, block,
            {static_cast<double>(targets[k].x), static_cast<double>(targets[k].y)});
    }
}

}  // namespace

const std::vector<Case>& TableCases() {
    // name, offset x/y (px), scale x/y, rotation (degrees), skew, mirrored
    static const std::vector<Case> cases = {
        {{"offset 20 px right, 12 px up", 20, -12, 1, 1, 0, 0}, false},
        {{"scale x 1.03, y 0.97", 0, 0, 1.03, 0.97, 0, 0}, false},
        {{"offset and scale", 20, -12, 1.03, 0.97, 0, 0}, false},
        {{"rotation 0.5 degree", 0, 0, 1, 1, 0.5, 0}, false},
        {{"rotation 2 degrees", 0, 0, 1, 1, 2, 0}, false},
        {{"skew 0.01", 0, 0, 1, 1, 0, 0.01}, false},
        {{"offset, scale, rotation 0.5 degree", 20, -12, 1.03, 0.97, 0.5, 0}, false},
        {{"offset 100 px, scale 1.1 / 0.9, rotation 5 degrees", 100, -100, 1.1, 0.9, 5, 0}, false},
        {{"offset 100 px, scale 0.9 / 1.1, rotation 5 degrees", 100, -80, 0.9, 1.1, 5, 0}, false},
        {{"rotation 90 degrees", 0, 0, 1, 1, 90, 0}, true},
        {{"rotation 180 degrees (upside down)", 0, 0, 1, 1, 180, 0}, false},
        {{"mirrored", 0, 0, 1, 1, 0, 0, true}, false},
        {{"mirrored, offset and rotation 2 degrees", 30, 20, 1, 1, 2, 0, true}, false},
    };
    return cases;
}

const std::vector<std::pair<int, int>>& TableScreens(const Case& c) {
    static const std::vector<std::pair<int, int>> wide = {{1366, 768}, {1920, 1080}, {3840, 2160}};
    static const std::vector<std::pair<int, int>> square = {{1080, 1080}, {2160, 2160}};
    return c.squareScreens ? square : wide;
}

double ResidualAt(int width, int height, const Misalignment& e,
                  const calibration::CoefficientBlock& block, double x, double y) {
    return touch_model::ErrorAt(width, height, e, block, {x, y});
}

Outcome Simulate(int width, int height, const Misalignment& e) {
    calibration::Point targets[3], touches[3];
    calibration::TargetCentres(width, height, targets);
    TouchTargets(width, height, e, kIdentity, targets, touches);
    Outcome outcome{false, kIdentity, Measure(width, height, e, kIdentity), {}, false, {}, {}};
    calibration::CalibrationTransform transform{};
    calibration::CoefficientBlock block = kIdentity;
    // The board's own refusals come first: it writes nothing for touches off their targets.
    if (calibration::TouchesMatchTargets(targets, touches) &&
        calibration::SolveCalibration(targets, touches, width, height, transform) ==
            calibration::SolveStatus::Solved &&
        calibration::ComposeTouchParam(transform, block) == calibration::ComposeStatus::Composed &&
        calibration::CheckBlock(kIdentity, block) == calibration::BlockCheck::Usable) {
        outcome.written = true;
        outcome.block = block;
    }
    outcome.after = Measure(width, height, e, outcome.block);

    // Then the check's nine touches under whatever the device holds now, and its improvement.
    calibration::Point checkTargets[calibration::kCheckPoints];
    calibration::Point checkTouches[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, checkTargets);
    TouchTargets(width, height, e, outcome.block, checkTargets, checkTouches);
    outcome.improvedBlock = outcome.block;
    outcome.improved =
        calibration::ImproveBlock(checkTargets, checkTouches, calibration::kCheckPoints, width,
                                  height, -1, outcome.improvedBlock)
            .status == calibration::ImproveStatus::Improved;
    outcome.afterImproving = Measure(width, height, e, outcome.improvedBlock);
    return outcome;
}

}  // namespace accuracy
