#include "draw_test_wording.h"

#include <cstdio>

namespace draw_test {

std::string WordInstructions() {
    return "Draw test: draw over the whole screen, edges and corners too. Tap Close or press Esc "
           "to end it.";
}

std::string WordClose() { return "Close"; }

std::string WordCounts(int covered, int cells, std::size_t breaks) {
    char text[120];
    std::snprintf(text, sizeof text, "%d of %d cells drawn over; %u break%s found.", covered, cells,
                  static_cast<unsigned>(breaks), breaks == 1 ? "" : "s");
    return text;
}

std::string WordStrip(const Strip& strip) {
    std::string where;
    switch (strip.edge) {
        case Edge::Left: where = "Breaks along the left edge"; break;
        case Edge::Right: where = "Breaks along the right edge"; break;
        case Edge::Top: where = "Breaks along the top edge"; break;
        case Edge::Bottom: where = "Breaks along the bottom edge"; break;
        case Edge::None: {
            char text[80];
            std::snprintf(text, sizeof text, "Breaks along a %s line at %c = %d",
                          strip.vertical ? "vertical" : "horizontal", strip.vertical ? 'x' : 'y',
                          static_cast<int>(strip.at));
            where = text;
            break;
        }
    }
    return where + ": a strip the frame does not see well (dirt, the bezel, a failed light).";
}

std::string WordStuck(const Stuck& stuck) {
    char text[160];
    const unsigned seconds = stuck.heldMs / 1000;
    if (stuck.holds > 1) {
        std::snprintf(text, sizeof text,
                      "A touch held at (%d, %d) %d times, at most for %u s: is something resting "
                      "on the frame?",
                      static_cast<int>(stuck.at.x), static_cast<int>(stuck.at.y), stuck.holds,
                      seconds);
    } else {
        std::snprintf(text, sizeof text,
                      "A touch held at (%d, %d) for %u s: is something resting on the frame?",
                      static_cast<int>(stuck.at.x), static_cast<int>(stuck.at.y), seconds);
    }
    return text;
}

}  // namespace draw_test
