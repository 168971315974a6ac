#include "device/touch_param.h"

#include <gtest/gtest.h>

#include "patterned_record.h"

namespace {

TEST(TouchParam, BlockIsSevenLittleEndianInt32sAtUnalignedOffset29) {
    TouchParam record = PatternedRecord();
    WriteCoefficientBlock(record, {1, -2, 0x12345678, INT32_MIN, INT32_MAX, -32000, 1000});
    const std::uint8_t expected[28] = {0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56,
                                       0x34, 0x12, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F,
                                       0x00, 0x83, 0xFF, 0xFF, 0xE8, 0x03, 0x00, 0x00};
    for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(expected[i], record.bytes[29 + i]) << i;
    // Nothing outside the block moves.
    const TouchParam original = PatternedRecord();
    for (std::size_t i = 0; i < kTouchParamSize; ++i) {
        if (i < 29 || i >= 57) {
            EXPECT_EQ(original.bytes[i], record.bytes[i]) << i;
        }
    }
    const calibration::CoefficientBlock back = ReadCoefficientBlock(record);
    EXPECT_EQ(1, back.nMapXFromX);
    EXPECT_EQ(-2, back.nMapXFromY);
    EXPECT_EQ(0x12345678, back.nMapXOffset);
    EXPECT_EQ(INT32_MIN, back.nMapYFromX);
    EXPECT_EQ(INT32_MAX, back.nMapYFromY);
    EXPECT_EQ(-32000, back.nMapYOffset);
    EXPECT_EQ(1000, back.nMapScale);
}

TEST(TouchParam, DeviceValueKeepsItsLastDecimalDigitOnly) {
    const struct { std::uint8_t in, out; } cases[] = {{23, 3}, {9, 9}, {255, 5}, {0, 0}, {10, 0}};
    for (const auto& c : cases) {
        TouchParam record = PatternedRecord();
        record.bytes[9] = c.in;
        ReduceDeviceValue(record);
        EXPECT_EQ(c.out, record.bytes[9]) << int{c.in};
        EXPECT_EQ(9, record.bytes[8]);
        EXPECT_EQ(11, record.bytes[10]);
    }
}

TEST(TouchParam, APutBackIsWholeForThisFrameAndTheCalibrationOnlyForAnother) {
    // The device now: calibrated by the board, so byte 9 holds its last digit only.
    TouchParam present = PatternedRecord();
    present.bytes[9] = 3;
    WriteCoefficientBlock(present, {1000, 0, -32000, 0, 1000, 45000, 1000});
    TouchParam backup = PatternedRecord();
    backup.bytes[9] = 23;
    WriteCoefficientBlock(backup, {4100, 80, -20480, -120, 4050, 40960, 4096});

    const struct {
        const char* name;
        std::size_t changedByte;  // of the backup; kTouchParamSize: none
        bool sameFrame;
    } cases[] = {
        {"this frame", kTouchParamSize, true}, {"differs in byte 0", 0, false},
        {"differs in byte 28", 28, false},     {"differs in byte 57", 57, false},
        {"differs in byte 84", 84, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchParam saved = backup;
        if (c.changedByte < kTouchParamSize) saved.bytes[c.changedByte] ^= 0x5A;
        bool sameFrame = !c.sameFrame;
        const TouchParam put = RecordToPutBack(saved, present, sameFrame);
        EXPECT_EQ(c.sameFrame, sameFrame);
        EXPECT_TRUE(SameBlock(put, saved));
        for (std::size_t i = 0; i < kTouchParamSize; ++i) {
            if (i >= kTouchParamBlockOffset && i < kTouchParamBlockEnd) continue;
            // Byte 9 as it was before the board reduced it, for this frame only.
            EXPECT_EQ(c.sameFrame ? saved.bytes[i] : present.bytes[i], put.bytes[i]) << i;
        }
    }
}

}  // namespace
