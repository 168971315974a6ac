// What a frame can mean: touches that belong to their targets, and coefficient blocks a
// device could work with. Refusals here keep nonsense off the device; they are not part of
// the bit-exact arithmetic.
#pragma once

#include "calibration.h"

namespace calibration {

// True when every touch lies nearer to its own target than to any other: a double tap, a
// skipped target or a frame mounted turned or mirrored fails.
bool TouchesMatchTargets(const Point targets[3], const Point touches[3]);

enum class BlockCheck {
    Usable,
    ScaleNotPositive,
    Degenerate,  // the device's square maps to a sliver, or to an area many screens large
    OutOfReach,  // a corner of the device's square lands more than two screens off the edge
};

// Whether a frame could use the block. Applied to the corners of the device's unit square
// (0 to 16383 on each axis), the map must land every corner within two screens of the
// screen's edges, and cover between an eighth and eight times the screen's area, mirrored
// or not.
BlockCheck CheckBlock(const CoefficientBlock& block);

// A few words on why a block is not usable: "its scale is not positive", ...
const char* DescribeBlockCheck(BlockCheck check);

}  // namespace calibration
