/*
 * Renders touch records as lines of text, either one record in full or what differs between two.
 * Both take the coefficient block through Fields as seven numbers, then the device value byte,
 * then the remaining bytes through kOpaqueSpans in hex.
 */
#include "record_report.h"

#include <cstdio>

namespace record_report {
namespace {

// Same order as the values in Fields: DescribeDifference pairs name and value by index alone, and
// DescribeBlock prints index 6 as the scale.
const char* const kFieldNames[7] = {"nMapXFromX", "nMapXFromY",  "nMapXOffset", "nMapYFromX",
                                    "nMapYFromY", "nMapYOffset", "nMapScale"};

// end is exclusive, while Describe prints the last byte included: a span from 0 to 9 appears as
// 0-8.
struct Span {
    std::size_t begin, end;
};
const Span kOpaqueSpans[] = {{0, kTouchParamDeviceValueOffset},
                             {kTouchParamDeviceValueOffset + 1, kTouchParamBlockOffset},
                             {kTouchParamBlockEnd, kTouchParamSize}};

void Fields(const calibration::CoefficientBlock& b, std::int32_t (&out)[7]) {
    const std::int32_t values[7] = {b.nMapXFromX, b.nMapXFromY,  b.nMapXOffset, b.nMapYFromX,
                                    b.nMapYFromY, b.nMapYOffset, b.nMapScale};
    for (int i = 0; i < 7; ++i) out[i] = values[i];
}

std::string HexByte(std::uint8_t byte) {
    // Room for two digits and the terminator: 10 gives "0a".
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

}  // namespace

std::string DescribeBlock(const TouchParam& record) {
    std::int32_t f[7];
    Fields(ReadCoefficientBlock(record), f);
    std::string s = "coefficient block:";
    for (int i = 0; i < 6; ++i) s += " " + std::to_string(f[i]);
    return s + "\nscale: " + std::to_string(f[6]) + "\n";
}

std::string Describe(const TouchParam& record) {
    std::string s = DescribeBlock(record);
    s += "byte 9: " + std::to_string(record.bytes[kTouchParamDeviceValueOffset]) + "\n";
    for (const Span& span : kOpaqueSpans) {
        s += "opaque " + std::to_string(span.begin) + "-" + std::to_string(span.end - 1) + ":";
        for (std::size_t i = span.begin; i < span.end; ++i) s += " " + HexByte(record.bytes[i]);
        s += "\n";
    }
    return s;
}

// Reports one line per changed value, such as "nMapXOffset: 10 -> 12", so text that is still empty
// at the end means that no comparison found a difference.
std::string DescribeDifference(const TouchParam& before, const TouchParam& after) {
    std::int32_t a[7], b[7];
    Fields(ReadCoefficientBlock(before), a);
    Fields(ReadCoefficientBlock(after), b);
    std::string s;
    for (int i = 0; i < 7; ++i) {
        if (a[i] != b[i]) {
            s += std::string(kFieldNames[i]) + ": " + std::to_string(a[i]) + " -> " +
                 std::to_string(b[i]) + "\n";
        }
    }
    const std::uint8_t v0 = before.bytes[kTouchParamDeviceValueOffset];
    const std::uint8_t v1 = after.bytes[kTouchParamDeviceValueOffset];
    if (v0 != v1) s += "byte 9: " + std::to_string(v0) + " -> " + std::to_string(v1) + "\n";
    // The spans leave out the block and the device value, which are already reported above as
    // numbers.
    for (const Span& span : kOpaqueSpans) {
        for (std::size_t i = span.begin; i < span.end; ++i) {
            if (before.bytes[i] != after.bytes[i]) {
                s += "opaque byte " + std::to_string(i) + ": " + HexByte(before.bytes[i]) + " -> " +
                     HexByte(after.bytes[i]) + "\n";
            }
        }
    }
    return s.empty() ? "records are identical\n" : s;
}

}  // namespace record_report
