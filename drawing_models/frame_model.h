// A touch frame as the draw test meets it: it samples whatever touches it every few
// milliseconds and tells Windows, but loses a touch over dead beams and, now and then, for a
// moment anywhere. Knows nothing of windows.
#pragma once

#include <random>
#include <vector>

#include "touch_events.h"

namespace drawing_models {

// Beams that see nothing: a vertical strip loses x = from..to (whole pixels, inclusive),
// a horizontal one y.
struct DeadStrip {
    bool vertical;
    double from, to;
};

struct Frame {
    std::vector<DeadStrip> dead;
    // Moments a touch is lost anywhere, 20 to 200 ms each: so many a second of touching.
    double dropoutsPerSecond = 0;
};

// What Windows hears of the contacts, in time order; the frame says a touch went up at the
// first sample it missed, where it last saw it.
std::vector<TouchEvent> Through(const Frame& frame, const std::vector<Contact>& contacts,
                                std::mt19937& random);

}  // namespace drawing_models
