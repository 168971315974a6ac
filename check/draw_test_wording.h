// The draw test's words: what it asks for and what it found, for its screen.
#pragma once

#include <cstddef>
#include <string>

#include "draw_analysis.h"

namespace draw_test {

std::string WordInstructions();
std::string WordClose();
std::string WordCounts(int covered, int cells, std::size_t breaks);
std::string WordStrip(const Strip& strip);
std::string WordStuck(const Stuck& stuck);

}  // namespace draw_test
