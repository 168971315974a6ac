// What Windows receives from a touch frame that emulates a mouse: a touch going down,
// moving and coming up, each with its time in milliseconds.
#pragma once

#include <cstdint>
#include <vector>

#include "calibration/calibration.h"

namespace drawing_models {

enum class TouchKind { Down, Move, Up };

struct TouchEvent {
    TouchKind kind;
    calibration::Point at;
    std::uint32_t ms;
};

// Where a finger (or whatever touches the frame) is while it touches: one contact, from
// down to up, as the frame samples it.
struct Sample {
    double x, y;
    std::uint32_t ms;
};
using Contact = std::vector<Sample>;

}  // namespace drawing_models
