#include "sim_record_store.h"

#include <windows.h>

#include <cstdio>

namespace sim {
namespace {

void Report(const std::string& path, const char* what) {
    std::fprintf(stderr, "ZorvaneLib simulator: %s: %s\n", path.c_str(), what);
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

TouchParam LoadRecord(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        return DefaultRecord();
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Report(path, "cannot be read; using the default record");
        return DefaultRecord();
    }
    TouchParam record{};
    const std::size_t read = std::fread(record.bytes, 1, kTouchParamSize, file);
    const bool longer = std::fgetc(file) != EOF;
    std::fclose(file);
    if (read != kTouchParamSize || longer) {
        Report(path, "is not an 85-byte record; using the default record");
        return DefaultRecord();
    }
    return record;
}

bool SaveRecord(const std::string& path, const TouchParam& record) {
    // Windows refuses to rename over a read-only file and Wine does not: decide it here.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        Report(path, "is read-only; the stored record is unchanged");
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        Report(path, "cannot write the new record; the stored record is unchanged");
        return false;
    }
    const bool written = std::fwrite(record.bytes, 1, kTouchParamSize, file) == kTouchParamSize;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed ||
        !::MoveFileExA(temporary.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(temporary.c_str());
        Report(path, "cannot replace the stored record; it is unchanged");
        return false;
    }
    return true;
}

}  // namespace sim
