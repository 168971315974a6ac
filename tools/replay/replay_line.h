// One line of the replay format: what a calibration would write for given touches.
#pragma once

#include <string>

namespace replay {

struct LineResult {
    bool wellFormed;     // false: output is an "error: ..." line
    std::string output;  // empty for blank and comment lines
};

// line: "W H mx0 my0 mx1 my1 mx2 my2 b0 b1 b2 b3 b4 b5 scale"; lineNumber names it in errors.
LineResult ReplayLine(const std::string& line, int lineNumber);

extern const char* const kUsage;

}  // namespace replay
