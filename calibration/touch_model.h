// Where Windows receives a finger's touch: a frame mounted out of true turns the finger's
// position into raw device units, the device's coefficient block maps those to the units it
// reports, and the system spreads the reported units (0 to 16383) over the screen. The one
// model of it, shared by calibration-accuracy, the simulated frame's touches in the
// end-to-end tests and the tests of the check.
#pragma once

#include <string>

#include "calibration.h"

namespace touch_model {

// How the frame sits in front of the screen, about the screen's centre.
struct Mounting {
    std::string name;
    double offsetXPixels = 0, offsetYPixels = 0;  // shift, in pixels of the screen
    double scaleX = 1, scaleY = 1;
    double rotationDegrees = 0;
    double skew = 0;      // x gains skew * y
    bool mirror = false;  // left and right swapped (mounted back to front)
};

struct Position {
    double x, y;
};

// The raw device position, in device units, for a finger at screen pixel `finger`.
Position RawFromFinger(int width, int height, const Mounting& mounting, Position finger);

// Where the system puts the pointer, in pixels, for a raw position under `block`.
Position ScreenFromRaw(int width, int height, const calibration::CoefficientBlock& block,
                       Position raw);

// The pixel at which a finger at `finger` is delivered: rounded, and kept on the screen as a
// device keeps its reports within its range.
calibration::Point Landing(int width, int height, const Mounting& mounting,
                           const calibration::CoefficientBlock& block, Position finger);

// Distance in pixels between where the finger is and where its touch lands (unrounded).
double ErrorAt(int width, int height, const Mounting& mounting,
               const calibration::CoefficientBlock& block, Position finger);

}  // namespace touch_model
