#include "draw_test_wording.h"

#include "check_texts.h"

namespace draw_test {

using check::Count;
using check::Say;
using check::Text;

std::string WordInstructions() { return Say(Text::DrawInstructions); }

std::string WordClose() { return Say(Text::ButtonClose); }

std::string WordCounts(int covered, int cells, std::size_t breaks) {
    if (breaks == 1) return Say(Text::DrawCountsOne, {Count(covered), Count(cells)});
    return Say(Text::DrawCountsMany,
               {Count(covered), Count(cells), Count(static_cast<long long>(breaks))});
}

std::string WordStrip(const Strip& strip) {
    switch (strip.edge) {
        case Edge::Left: return Say(Text::StripLeft);
        case Edge::Right: return Say(Text::StripRight);
        case Edge::Top: return Say(Text::StripTop);
        case Edge::Bottom: return Say(Text::StripBottom);
        case Edge::None: break;
    }
    return Say(strip.vertical ? Text::StripVertical : Text::StripHorizontal,
               {Count(static_cast<int>(strip.at))});
}

std::string WordStuck(const Stuck& stuck) {
    const std::string x = Count(static_cast<int>(stuck.at.x));
    const std::string y = Count(static_cast<int>(stuck.at.y));
    const std::string seconds = Count(stuck.heldMs / 1000);
    if (stuck.holds > 1) return Say(Text::StuckMany, {x, y, Count(stuck.holds), seconds});
    return Say(Text::StuckOnce, {x, y, seconds});
}

}  // namespace draw_test
