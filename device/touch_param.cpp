#include "touch_param.h"

#include <algorithm>

namespace {

std::int32_t ReadInt32(const std::uint8_t* p) {
    const std::uint32_t u = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                            std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(u);
}

void WriteInt32(std::uint8_t* p, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

}  // namespace

calibration::CoefficientBlock ReadCoefficientBlock(const TouchParam& record) {
    const std::uint8_t* p = record.bytes + kTouchParamBlockOffset;
    return {ReadInt32(p),      ReadInt32(p + 4),  ReadInt32(p + 8), ReadInt32(p + 12),
            ReadInt32(p + 16), ReadInt32(p + 20), ReadInt32(p + 24)};
}

bool SameRecord(const TouchParam& a, const TouchParam& b) {
    return std::equal(a.bytes, a.bytes + kTouchParamSize, b.bytes);
}

bool SameBlock(const TouchParam& a, const TouchParam& b) {
    return std::equal(a.bytes + kTouchParamBlockOffset, a.bytes + kTouchParamBlockEnd,
                      b.bytes + kTouchParamBlockOffset);
}

void WriteCoefficientBlock(TouchParam& record, const calibration::CoefficientBlock& block) {
    std::uint8_t* p = record.bytes + kTouchParamBlockOffset;
    const std::int32_t fields[7] = {block.nMapXFromX, block.nMapXFromY, block.nMapXOffset,
                                    block.nMapYFromX, block.nMapYFromY, block.nMapYOffset,
                                    block.nMapScale};
    for (std::int32_t field : fields) {
        WriteInt32(p, field);
        p += 4;
    }
}

void ReduceDeviceValue(TouchParam& record) {
    record.bytes[kTouchParamDeviceValueOffset] =
        static_cast<std::uint8_t>(record.bytes[kTouchParamDeviceValueOffset] % 10);
}

TouchParam RecordToPutBack(const TouchParam& saved, const TouchParam& present, bool& sameFrame) {
    const std::uint8_t* a = saved.bytes;
    const std::uint8_t* b = present.bytes;
    sameFrame = std::equal(a, a + kTouchParamDeviceValueOffset, b) &&
                std::equal(a + kTouchParamDeviceValueOffset + 1, a + kTouchParamBlockOffset,
                           b + kTouchParamDeviceValueOffset + 1) &&
                std::equal(a + kTouchParamBlockEnd, a + kTouchParamSize, b + kTouchParamBlockEnd);
    if (sameFrame) return saved;
    TouchParam record = present;
    WriteCoefficientBlock(record, ReadCoefficientBlock(saved));
    return record;
}

RecordFileStatus ReadRecordStream(std::FILE* file, TouchParam& record) {
    // One byte more than a record: a longer file shows itself.
    std::uint8_t buffer[kTouchParamSize + 1];
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
    if (std::ferror(file)) return RecordFileStatus::CannotRead;
    if (read != kTouchParamSize) return RecordFileStatus::WrongSize;
    std::copy(buffer, buffer + kTouchParamSize, record.bytes);
    return RecordFileStatus::Ok;
}
