// Where the check's result buttons go: a row (two on a narrow screen) centred in the band
// between the middle and the bottom rows of targets, clear of every target's marks and of
// the error drawn from it, from 600 x 800 to 3840 x 2160 and on portrait screens. Sizes are given
// for 1080 lines and grow with the monitor (surface_scale.h). Knows nothing of windows.
#pragma once

#include "calibration/accuracy_check.h"
#include "touch_surface/surface_button_size.h"
#include "touch_surface/surface_scale.h"

namespace check {

// Wide enough for the longest caption of every language (German is long).
constexpr int kResultButtonWidth = 120;
// How far from a target its marks and its error reach when the largest error is drawn
// kVectorLength long: the cross's arm, or the vector and its own small cross.
constexpr int kVectorLength = 80;
constexpr int kMarkReach = kVectorLength + 4;

// The result's buttons, numbered from the right: Close, Check again, Improve, Put back,
// Draw test.
enum ResultButton { kClose, kCheckAgain, kImprove, kPutBack, kDrawTest, kResultButtons };

struct Box {
    int left, top, right, bottom;
};

// The button `slot` of `count` on a width x height client: one row, or two where one row
// does not fit the screen's width.
Box ResultButtonBox(int slot, int count, int width, int height);

// The square around a target that its marks and its drawn error stay within, on a width x
// height client.
Box MarkBox(calibration::Point target, int width, int height);

// How long the largest error is drawn, on a width x height client.
constexpr int VectorLength(int width, int height) {
    return ScaledForMonitor(kVectorLength, width, height);
}

// How the errors are drawn: `magnify` times, or a `shrink`th of, their length. The largest is
// drawn no longer than VectorLength, so every error stays within its MarkBox, clear of the
// buttons, however far a touch landed.
struct VectorScale {
    int magnify = 1;
    int shrink = 1;
};
VectorScale DrawnScale(double largestPixels, int width, int height);

bool Overlap(const Box& a, const Box& b);

// What a target's marks and its drawn error cover on the result screen: the board's cross
// (40 px either way) and the drawn vector's end with its small cross.
constexpr int kDrawnCrossReach = 40;
Box DrawnMarks(calibration::Point target, calibration::Point touch, VectorScale scale, int width,
               int height);

// Where the result's text of textHeight pixels goes: at preferredTop, or higher where that
// keeps it above the middle row's marks, but never into the first row's (marks: each target's
// DrawnMarks, in reading order, three a row). fits: it lies between the two rows; when not,
// the caller makes the text smaller.
struct TextPlace {
    int top;
    bool fits;
};
TextPlace ResultTextPlace(int preferredTop, int textHeight,
                          const Box marks[calibration::kCheckPoints]);

}  // namespace check
