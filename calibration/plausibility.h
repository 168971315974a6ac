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

// Whether the change scales every way alike, to the two decimals people are shown.
inline bool ScalesAlike(const BlockChange& change) {
    return change.largestScale - change.smallestScale < 0.005;
}

// Whether a frame could need `proposed`, judged by what it changes rather than by the
// frame's raw units, which are its own: composed with the inverse of `present` (the block
// the device holds now) it is the correction of where touches land, in reported units.
// That correction must keep the screen's orientation or mirror it, scale each axis by
// between a third and 3 times, move the screen's centre by at most half a screen and no
// corner by more than a screen and a half (mirrored and off by a little) on either axis.
BlockCheck CheckBlock(const CoefficientBlock& present, const CoefficientBlock& proposed);

// Whether the device's present block can take a correction at all: a positive scale, a map
// that stretches neither axis against the other beyond what corrections may (9 times) and
// squeezes none onto a line, and one that its own correction (none) composes onto within
// range. A block that fails holds no calibration any touches could mend.
bool TakesCorrections(const CoefficientBlock& present);

// How far, in pixels, touches land under `written` from where `transform`, the correction
// the written block was composed from, would put them unrounded: the most over the screen's
// four corners as touches reach them now under `present`. What the written block's whole
// numbers lose; a frame of very fine raw readings loses tens of pixels at a scale of 1000.
// Infinite when a block or the transform is no map.
double WrittenBlockErrorPixels(const CalibrationTransform& transform, std::int32_t width,
                               std::int32_t height, const CoefficientBlock& present,
                               const CoefficientBlock& written);

// The most a board's write may lose against its correction, in pixels of a width x height
// screen: a quarter of a per cent of its larger side (4.8 px at 1920 x 1080), the same
// share of any screen. Frames reading 0..4095 and 0..16383 lose less at every mounting and
// screen of calibration-accuracy's table (at most 1.7 and 5.4 px, the latter at 3840 x
// 2160); 0..65535 loses 10 to 27 px, 0..1048575 up to 220 px, more than the correction.
double MostWrittenBlockErrorPixels(std::int32_t width, std::int32_t height);

}  // namespace calibration
