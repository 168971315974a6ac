#include "accuracy_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calibration/accuracy_check.h"
#include "calibration/plausibility.h"

namespace accuracy {
namespace {

constexpr int kGrid = 40;  // positions per axis for the residual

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

// A small generator of its own, so every platform draws the same runs.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : m_state(seed) {}
    // Uniform in [0, 1).
    double Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t m_state;
};

constexpr double kPi = 3.14159265358979323846;

touch_model::Position Aside(touch_model::Position p, double distance, double turn) {
    return {p.x + distance * std::cos(2 * kPi * turn), p.y + distance * std::sin(2 * kPi * turn)};
}

// `count` of the touches, from the one after `slip` on, stopped at the edge nearest their
// target, as a bezel stops a finger.
void StopAtEdge(int width, int height, int count, int slip,
                calibration::Point (&touches)[calibration::kCheckPoints]) {
    for (int e = 0; e < count; ++e) {
        const int k = (slip + 2 * e + 1) % calibration::kCheckPoints;
        calibration::Point& t = touches[k];
        const int toLeft = t.x, toRight = width - 1 - t.x, toTop = t.y, toBottom = height - 1 - t.y;
        const int nearest = std::min(std::min(toLeft, toRight), std::min(toTop, toBottom));
        if (nearest == toLeft)
            t.x = 0;
        else if (nearest == toRight)
            t.x = width - 1;
        else if (nearest == toTop)
            t.y = 0;
        else
            t.y = height - 1;
    }
}

}  // namespace

Residual MeasureResidual(int width, int height, const Misalignment& e,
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

const std::vector<Finger>& SimulationFingers() {
    // name, scatter low/high (px), misclick (px), retaken on the same spot, stopped by the edge
    static const std::vector<Finger> fingers = {
        {"exact", 0, 0, 0, false, 0},
        {"steady, 1 px", 0, 1, 0, false, 0},
        {"2 to 4 px", 2, 4, 0, false, 0},
        {"up to 6 px", 0, 6, 0, false, 0},
        {"exact, a 15 px misclick retaken on the spot", 0, 0, 15, true, 0},
        {"2 to 4 px, a 33 px misclick retaken", 2, 4, 33, false, 0},
        {"2 to 4 px, a 33 px misclick retaken on the spot", 2, 4, 33, true, 0},
        {"exact, one touch stopped by the edge", 0, 0, 0, false, 1},
        {"2 to 4 px, four touches stopped by the edge", 2, 4, 0, false, 4},
        {"up to 5 px", 0, 5, 0, false, 0},
        {"2 to 4 px, two 30 px misclicks retaken", 2, 4, 30, false, 0, 2},
        {"2 to 4 px, two 40 px misclicks retaken on the spot", 2, 4, 40, true, 0, 2},
        {"up to 5 px, two touches stopped by the edge", 0, 5, 0, false, 2},
    };
    return fingers;
}

const std::vector<std::pair<int, int>>& ProofScreens() {
    static const std::vector<std::pair<int, int>> screens = {
        {800, 600},   {1024, 768}, {1366, 768},  {1920, 1080}, {2560, 1440},
        {3840, 2160}, {768, 1366}, {1080, 1920}, {2160, 3840}, {1080, 1080}};
    return screens;
}

ImproveRuns SimulateImproving(int width, int height, const Misalignment& error,
                              const Finger& finger, int runs, Start start) {
    // Where the board refuses, the frame keeps its factory block, and the check starts there.
    Outcome board = Simulate(width, height, error);
    ImproveRuns result;
    if (start == Start::Good) board.block = board.improvedBlock;
    const Residual before = MeasureResidual(width, height, error, board.block);
    calibration::Point targets[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, targets);
    Draws draws(static_cast<std::uint64_t>(width) * 7919 + height);
    for (int run = 0; run < runs; ++run) {
        calibration::Point touches[calibration::kCheckPoints];
        const calibration::CoefficientBlock* under = &board.block;
        const auto touch = [&](int k, double extra) {
            touch_model::Position at{double(targets[k].x), double(targets[k].y)};
            const double r =
                finger.scatterLow + (finger.scatterHigh - finger.scatterLow) * draws.Next();
            at = Aside(at, r, draws.Next());
            if (extra > 0) at = Aside(at, extra, draws.Next());
            return touch_model::Landing(width, height, error, *under, at);
        };
        // Nine touches as the finger makes them, under the block `under` points at.
        const auto touchAll = [&](int& slip) {
            for (int k = 0; k < calibration::kCheckPoints; ++k) touches[k] = touch(k, 0);
            slip = static_cast<int>(draws.Next() * calibration::kCheckPoints);
            for (int m = 0; finger.misclickPixels > 0 && m < finger.misclicks; ++m) {
                const int k = (slip + 4 * m) % calibration::kCheckPoints;
                touches[k] = touch(k, finger.misclickPixels);
            }
            StopAtEdge(width, height, finger.edgeStopped, slip, touches);
        };
        int slip = 0;
        touchAll(slip);
        calibration::CoefficientBlock block = board.block;
        bool retaken[calibration::kCheckPoints] = {};
        calibration::ImproveResult improve = calibration::ImproveBlock(
            targets, touches, calibration::kCheckPoints, width, height, retaken, block);
        if (improve.status == calibration::ImproveStatus::Disagrees) ++result.retaken;
        // Each touch that disagrees is taken again, as the check asks, one after another.
        while (improve.status == calibration::ImproveStatus::Disagrees) {
            const int k = improve.disagreeing;
            retaken[k] = true;
            if (!finger.retakeOnTheSameSpot) touches[k] = touch(k, 0);
            improve = calibration::ImproveBlock(targets, touches, calibration::kCheckPoints, width,
                                                height, retaken, block);
        }
        if (improve.status == calibration::ImproveStatus::Improved) {
            ++result.written;
            // The check after it, with fresh touches: kept only when they prove it better.
            under = &block;
            touchAll(slip);
            if (calibration::ProveImprovement(targets, touches, calibration::kCheckPoints, width,
                                              height, board.block, block)
                    .proven) {
                ++result.kept;
            } else {
                block = board.block;
            }
        }
        // The board's block again (nothing written, or put back): nothing changed.
        const Residual after =
            block == board.block ? before : MeasureResidual(width, height, error, block);
        ++result.runs;
        result.worstBefore = std::max(result.worstBefore, before.maxPixels);
        result.worstAfter = std::max(result.worstAfter, after.maxPixels);
        const double growth = after.maxPixels - before.maxPixels;
        result.largestGrowth = run == 0 ? growth : std::max(result.largestGrowth, growth);
        if (growth > 0.5) ++result.grewHalfPixel;
        if (growth > 1) ++result.grewPixel;
    }
    return result;
}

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

RoundingLoss BoardRoundingLoss(std::int32_t rawMax) {
    RoundingLoss loss;
    const calibration::CoefficientBlock present = touch_model::FactoryBlock(rawMax);
    for (const Case& c : TableCases()) {
        Misalignment mounting = c.error;
        mounting.rawMax = rawMax;
        for (const auto& [width, height] : TableScreens(c)) {
            calibration::Point targets[3], touches[3];
            calibration::TargetCentres(width, height, targets);
            TouchTargets(width, height, mounting, present, targets, touches);
            calibration::CalibrationTransform transform{};
            calibration::CoefficientBlock block = present;
            if (!calibration::TouchesMatchTargets(targets, touches) ||
                calibration::SolveCalibration(targets, touches, width, height, transform) !=
                    calibration::SolveStatus::Solved ||
                calibration::ComposeTouchParam(transform, block) !=
                    calibration::ComposeStatus::Composed ||
                calibration::CheckBlock(present, block) != calibration::BlockCheck::Usable) {
                continue;
            }
            ++loss.written;
            const double pixels =
                calibration::WrittenBlockErrorPixels(transform, width, height, present, block);
            if (pixels > calibration::MostWrittenBlockErrorPixels(width, height)) ++loss.refused;
            if (pixels > loss.worstPixels) {
                loss.worstPixels = pixels;
                loss.where =
                    c.error.name + ", " + std::to_string(width) + " x " + std::to_string(height);
            }
        }
    }
    return loss;
}

Outcome Simulate(int width, int height, const Misalignment& e) {
    // A fresh frame holds its factory block, as the simulated frame does.
    const calibration::CoefficientBlock factory = touch_model::FactoryBlock(e.rawMax);
    calibration::Point targets[3], touches[3];
    calibration::TargetCentres(width, height, targets);
    TouchTargets(width, height, e, factory, targets, touches);
    Outcome outcome{false, factory, MeasureResidual(width, height, e, factory), {}, false, {}, {}};
    calibration::CalibrationTransform transform{};
    calibration::CoefficientBlock block = factory;
    // The board's own refusals come first: it writes nothing for touches off their targets.
    if (calibration::TouchesMatchTargets(targets, touches) &&
        calibration::SolveCalibration(targets, touches, width, height, transform) ==
            calibration::SolveStatus::Solved &&
        calibration::ComposeTouchParam(transform, block) == calibration::ComposeStatus::Composed &&
        calibration::CheckBlock(factory, block) == calibration::BlockCheck::Usable) {
        outcome.written = true;
        outcome.block = block;
    }
    outcome.after = MeasureResidual(width, height, e, outcome.block);

    // Then the check's nine touches under whatever the device holds now, and its improvement.
    calibration::Point checkTargets[calibration::kCheckPoints];
    calibration::Point checkTouches[calibration::kCheckPoints];
    calibration::CheckTargets(width, height, checkTargets);
    TouchTargets(width, height, e, outcome.block, checkTargets, checkTouches);
    outcome.improvedBlock = outcome.block;
    outcome.improved =
        calibration::ImproveBlock(checkTargets, checkTouches, calibration::kCheckPoints, width,
                                  height, nullptr, outcome.improvedBlock)
            .status == calibration::ImproveStatus::Improved;
    outcome.afterImproving = MeasureResidual(width, height, e, outcome.improvedBlock);
    return outcome;
}

}  // namespace accuracy
