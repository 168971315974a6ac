// What the guard found in a calibration block, in a few words for a message.
#pragma once

#include <string>

#include "calibration/plausibility.h"

// "its scale is not positive", ...
const char* DescribeBlockCheck(calibration::BlockCheck check);

// "it would make where touches land 0.25 times as large, and move the screen's centre by
// 0.10 screens and a corner by 0.75"; empty when the change cannot be read.
std::string DescribeBlockChange(const calibration::BlockChange& change);
