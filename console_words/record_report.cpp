#include "record_report.h"

#include <cstdio>

std::string RecordHex(const TouchParam& record) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : record.bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

namespace record_report {
namespace {

struct Span {
    std::size_t begin, end;
};
const Span kOpaqueSpans[] = {{0, kTouchParamDeviceValueOffset},
                             {kTouchParamDeviceValueOffset + 1, kTouchParamBlockOffset},
                             {kTouchParamBlockEnd, kTouchParamSize}};

std::string HexByte(std::uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

}  // namespace

std::string DescribeBlock(const TouchParam& record) {
    const calibration::CoefficientBlock block = ReadCoefficientBlock(record);
    std::string s = "coefficient block:";
    for (int i = 0; i < 6; ++i)
        s += " " + std::to_string(block.*calibration::kBlockFields[i].member);
    return s + "\nscale: " + std::to_string(block.nMapScale) + "\n";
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

std::string DescribeDifference(const TouchParam& before, const TouchParam& after) {
    const calibration::CoefficientBlock a = ReadCoefficientBlock(before);
    const calibration::CoefficientBlock b = ReadCoefficientBlock(after);
    std::string s;
    for (const auto& field : calibration::kBlockFields) {
        if (a.*field.member != b.*field.member) {
            s += std::string(field.name) + ": " + std::to_string(a.*field.member) + " -> " +
                 std::to_string(b.*field.member) + "\n";
        }
    }
    const std::uint8_t v0 = before.bytes[kTouchParamDeviceValueOffset];
    const std::uint8_t v1 = after.bytes[kTouchParamDeviceValueOffset];
    if (v0 != v1) s += "byte 9: " + std::to_string(v0) + " -> " + std::to_string(v1) + "\n";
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
