// The device's 85-byte touch-parameter record: byte-packed, little-endian, multi-byte
// fields at unaligned offsets. Read and written bytewise, the same on every compiler.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>

#include "calibration/calibration.h"

constexpr std::size_t kTouchParamSize = 85;
// An unsigned device value; the board keeps only its last decimal digit.
constexpr std::size_t kTouchParamDeviceValueOffset = 9;
// Seven signed 32-bit fields: six coefficients, then their scale.
constexpr std::size_t kTouchParamBlockOffset = 29;
constexpr std::size_t kTouchParamBlockEnd = kTouchParamBlockOffset + 7 * 4;  // 57

struct TouchParam {
    std::uint8_t bytes[kTouchParamSize];
};
static_assert(sizeof(TouchParam) == kTouchParamSize, "the record is exchanged as raw bytes");

calibration::CoefficientBlock ReadCoefficientBlock(const TouchParam& record);
// Whether two records hold the same calibration: bytes 29 to 56 alike.
bool SameBlock(const TouchParam& a, const TouchParam& b);
// Whether two records are the same, byte for byte.
bool SameRecord(const TouchParam& a, const TouchParam& b);
void WriteCoefficientBlock(TouchParam& record, const calibration::CoefficientBlock& block);

// A record file: the 85 raw bytes of a TouchParam and nothing else.
enum class RecordFileStatus {
    Ok,
    NotFound,
    CannotRead,   // a folder, no access, or an I/O error
    WrongSize,    // not exactly 85 bytes
    Exists,       // writing without replace, and the file is there
    CannotWrite,  // no folder, no access, read-only, or an I/O error
    InvalidName,  // a name Windows cannot store: "a?b.bin", say
    NotAFile,     // a device's name: NUL, CON, COM1, \\.\...
};

// Reads a record file's content from an open file: exactly 85 bytes, or WrongSize.
RecordFileStatus ReadRecordStream(std::FILE* file, TouchParam& record);

// Keeps the remainder modulo 10 of byte 9, as the board does on receipt.
void ReduceDeviceValue(TouchParam& record);

// What putting saved back onto a device that holds present writes. A backup of this very
// frame (every byte but the calibration and byte 9 alike) goes back whole, byte 9 too,
// which the board's write reduced. From another frame or firmware only the calibration
// (bytes 29 to 56) goes back, every other byte kept as the device has it.
TouchParam RecordToPutBack(const TouchParam& saved, const TouchParam& present, bool& sameFrame);
