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
    PresentUnreadable,  // the device's present block is no map to judge against
    Degenerate,         // the correction squeezes or stretches an axis beyond any mounting
    OutOfReach,         // it moves where touches land by more than a mounting could be off
};

// What `proposed` would change against `present` (the block the device holds now), in the
// device's reported units: how much it scales where touches land along its least and most
// scaled axis, and how far it moves the screen's centre and its furthest corner, in screens
// along either axis. readable: false when present is no map to measure against.
struct BlockChange {
    bool readable = false;
    double smallestScale = 1, largestScale = 1;
    double centreMove = 0, cornerMove = 0;
};
BlockChange MeasureBlockChange(const CoefficientBlock& present, const CoefficientBlock& proposed);

// Whether a frame could need `proposed`, judged by what it changes rather than by the
// frame's raw units, which are its own: composed with the inverse of `present` (the block
// the device holds now) it is the correction of where touches land, in reported units.
// That correction must keep the screen's orientation or mirror it, scale each axis by
// between a third and 3 times, move the screen's centre by at most half a screen and no
// corner by more than a screen and a half (mirrored and off by a little) on either axis.
BlockCheck CheckBlock(const CoefficientBlock& present, const CoefficientBlock& proposed);

// A few words on why a block is not usable: "its scale is not positive", ...
const char* DescribeBlockCheck(BlockCheck check);

}  // namespace calibration
