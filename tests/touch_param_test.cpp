#include "device/touch_param.h"

#include <gtest/gtest.h>

#include "device/record_report.h"

namespace {

TouchParam Patterned() {
    TouchParam record{};
    for (std::size_t i = 0; i < kTouchParamSize; ++i)
        record.bytes[i] = static_cast<std::uint8_t>(i + 1);
    return record;
}

TEST(TouchParam, BlockIsSevenLittleEndianInt32sAtUnalignedOffset29) {
    TouchParam record = Patterned();
    WriteCoefficientBlock(record, {1, -2, 0x12345678, INT32_MIN, INT32_MAX, -32000, 1000});
    const std::uint8_t expected[28] = {0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56,
                                       0x34, 0x12, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F,
                                       0x00, 0x83, 0xFF, 0xFF, 0xE8, 0x03, 0x00, 0x00};
    for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(expected[i], record.bytes[29 + i]) << i;
    // Nothing outside the block moves.
    const TouchParam original = Patterned();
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
        TouchParam record = Patterned();
        record.bytes[9] = c.in;
        ReduceDeviceValue(record);
        EXPECT_EQ(c.out, record.bytes[9]) << int{c.in};
        EXPECT_EQ(9, record.bytes[8]);
        EXPECT_EQ(11, record.bytes[10]);
    }
}

TEST(RecordReport, DescribesAndDiffsTheFieldsAnEngineerLooksFor) {
    TouchParam before = Patterned();
    WriteCoefficientBlock(before, {4100, 80, -20480, -120, 4050, 40960, 4096});
    before.bytes[9] = 23;
    const std::string description = record_report::Describe(before);
    EXPECT_NE(std::string::npos,
              description.find("coefficient block: 4100 80 -20480 -120 4050 40960\n"));
    EXPECT_NE(std::string::npos, description.find("scale: 4096\n"));
    EXPECT_NE(std::string::npos, description.find("byte 9: 23\n"));
    EXPECT_NE(std::string::npos, description.find("opaque 0-8: 01 02 03 04 05 06 07 08 09\n"));
    EXPECT_NE(std::string::npos, description.find("opaque 57-84: 3a 3b"));
    EXPECT_EQ("coefficient block: 4100 80 -20480 -120 4050 40960\nscale: 4096\n",
              record_report::DescribeBlock(before));
    EXPECT_EQ(0u, description.find(record_report::DescribeBlock(before)));

    TouchParam after = before;
    WriteCoefficientBlock(after, {1006, 19, -44477, -24, 988, -48484, 1000});
    after.bytes[9] = 3;
    after.bytes[70] = 0xEE;
    EXPECT_EQ(
        "nMapXFromX: 4100 -> 1006\nnMapXFromY: 80 -> 19\nnMapXOffset: -20480 -> -44477\n"
        "nMapYFromX: -120 -> -24\nnMapYFromY: 4050 -> 988\nnMapYOffset: 40960 -> -48484\n"
        "nMapScale: 4096 -> 1000\nbyte 9: 23 -> 3\nopaque byte 70: 47 -> ee\n",
        record_report::DescribeDifference(before, after));
    EXPECT_EQ("records are identical\n", record_report::DescribeDifference(after, after));
}

}  // namespace
