// A record whose every byte tells its own offset (byte i holds i + 1), so a test sees
// exactly which bytes moved.
#pragma once

#include "device/touch_param.h"

inline TouchParam PatternedRecord() {
    TouchParam record{};
    for (std::size_t i = 0; i < kTouchParamSize; ++i) {
        record.bytes[i] = static_cast<std::uint8_t>(i + 1);
    }
    return record;
}
