#include "sim_record_store.h"

#include <cstdio>

#include "device/record_file.h"

namespace sim {
namespace {

void Report(const std::wstring& path, const char* what, const char* consequence) {
    std::fprintf(stderr, "ZorvaneLib simulator: %s: %s; %s\n", Utf8(path).c_str(), what,
                 consequence);
    std::fflush(stderr);
}

}  // namespace

TouchParam DefaultRecord() {
    TouchParam record{};
    for (std::size_t i = 0; i < kTouchParamSize; ++i) {
        record.bytes[i] = static_cast<std::uint8_t>(0x11 + i * 7);
    }
    record.bytes[kTouchParamDeviceValueOffset] = 23;
    WriteCoefficientBlock(record, {4100, 80, -20480, -120, 4050, 40960, 4096});
    return record;
}

TouchParam LoadRecord(const std::wstring& path) {
    TouchParam record{};
    const RecordFileStatus status = ReadRecordFile(path, record);
    if (status == RecordFileStatus::Ok) return record;
    if (status != RecordFileStatus::NotFound) {
        Report(
            path,
            status == RecordFileStatus::WrongSize ? "is not an 85-byte record" : "cannot be read",
            "using the default record");
    }
    return DefaultRecord();
}

bool SaveRecord(const std::wstring& path, const TouchParam& record) {
    if (WriteRecordFile(path, record, true) == RecordFileStatus::Ok) return true;
    Report(path, "cannot write the new record", "the stored record is unchanged");
    return false;
}

}  // namespace sim
