// Measuring where touches land, and correcting what a three-point calibration cannot: nine
// targets over the screen, the error at each, and a least-squares affine correction folded
// into the device's coefficient block. Knows nothing of windows or devices.
#pragma once

#include <cstddef>

#include "calibration.h"

namespace calibration {

constexpr int kCheckPoints = 9;

// The nine check targets in reading order: x in W/10, W/2, W - W/10 and y in H/10, H/2,
// H - H/10 (the calibration's three targets among them).
void CheckTargets(std::int32_t width, std::int32_t height, Point targets[kCheckPoints]);

struct CheckSummary {
    double maxPixels = 0;
    double meanPixels = 0;
};

// The largest and the mean distance between each touch and its target.
CheckSummary SummariseErrors(const Point targets[], const Point touches[], std::size_t count);

// Whether a second touch is the same touch bouncing: within 7 pixels and 300 ms of the one
// before it.
bool IsBounce(Point previous, std::uint32_t previousMs, Point next, std::uint32_t nextMs);

enum class ImproveStatus {
    Improved,
    TooFewPoints,  // fewer than three touches
    Degenerate,    // the touches fit no affine map: on one line, or all in one place
    OutOfRange,    // a new field leaves the signed 32-bit range
    Unusable,      // the result is no map a frame could use
    ScaleZero,     // the device's block cannot be read as a map
};

// Fits, by least squares, the affine correction that carries the touches onto their
// targets, expressed in device units (0 to 16383 spanning the client area), and composes it
// with the block at full precision: the block keeps its scale and each field is rounded to
// the nearest integer. On any refusal the block is left as it was.
ImproveStatus ImproveBlock(const Point targets[], const Point touches[], std::size_t count,
                           std::int32_t width, std::int32_t height, CoefficientBlock& block);

// A few words on a refusal, for the screen: "the touches lie on one line", ...
const char* DescribeImproveStatus(ImproveStatus status);

}  // namespace calibration
