// What a calibration leaves of a known misalignment: a simulated frame whose raw
// positions are off by an affine error, a user touching each target exactly, and the
// composed block applied back, measured over a grid of screen positions.
#pragma once

#include <string>

#include "calibration/calibration.h"

namespace accuracy {

// An affine error of the frame's mounting, about the screen centre, in device units.
struct Misalignment {
    std::string name;
    double offsetXPixels = 0, offsetYPixels = 0;  // shift, in pixels of the screen
    double scaleX = 1, scaleY = 1;
    double rotationDegrees = 0;
    double skew = 0;  // x gains skew * y
};

struct Residual {
    double maxPixels;
    double meanPixels;
};

struct Outcome {
    bool written;  // false: the calibration refused, the device keeps its block
    calibration::CoefficientBlock block;
    Residual before, after;
};

// The device's present block is the identity at scale 1000 (a frame mounted true).
Outcome Simulate(int width, int height, const Misalignment& error);

// Residual error in pixels at (x, y) with the given block, for the heat map.
double ResidualAt(int width, int height, const Misalignment& error,
                  const calibration::CoefficientBlock& block, double x, double y);

}  // namespace accuracy
