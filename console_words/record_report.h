// Human-readable reports of touch-parameter records, for field engineers.
#pragma once

#include <string>

#include "device/touch_param.h"

// The record as 170 lowercase hex digits, as the simulated frame logs it. (Here, with the
// other text, so the board's record code links no C++ strings.)
std::string RecordHex(const TouchParam& record);

namespace record_report {

// The coefficient block and scale, two lines.
std::string DescribeBlock(const TouchParam& record);
// The coefficient block and scale, byte 9, and the opaque bytes in hex.
std::string Describe(const TouchParam& record);
// Each field and byte that differs, old -> new; or that the records are identical.
std::string DescribeDifference(const TouchParam& before, const TouchParam& after);

}  // namespace record_report
