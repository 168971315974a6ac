// What a calibration leaves of a known misalignment: a simulated frame mounted out of
// true, a user touching each target exactly, the composed block applied back, then the
// check's nine touches and its improvement, measured over a grid of screen positions.
#pragma once

#include <utility>
#include <vector>

#include "calibration/calibration.h"
#include "calibration/touch_model.h"

namespace accuracy {

using Misalignment = touch_model::Mounting;

struct Residual {
    double maxPixels;
    double meanPixels;
};

struct Outcome {
    bool written;  // false: the calibration refused, the device keeps its block
    calibration::CoefficientBlock block;
    Residual before, after;
    bool improved;  // false: the improvement refused, the device keeps the block above
    calibration::CoefficientBlock improvedBlock;
    Residual afterImproving;
};

// A mounting of the README's accuracy table, and the screens it is measured on.
struct Case {
    Misalignment error;
    bool squareScreens;  // a quarter turn fits only a square screen
};

// The table's mountings, in its order.
const std::vector<Case>& TableCases();

// The table's screens: (width, height) for the case.
const std::vector<std::pair<int, int>>& TableScreens(const Case& c);

// The device's present block is the identity at scale 1000 (a frame mounted true).
Outcome Simulate(int width, int height, const Misalignment& error);

// Residual error in pixels at (x, y) with the given block, for the heat map.
double ResidualAt(int width, int height, const Misalignment& error,
                  const calibration::CoefficientBlock& block, double x, double y);

}  // namespace accuracy
