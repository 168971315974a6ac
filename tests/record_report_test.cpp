// The record as a field engineer reads it: decoded, and what differs between two.
#include "console_words/record_report.h"

#include <gtest/gtest.h>

#include "patterned_record.h"

namespace {

TEST(RecordReport, DescribesAndDiffsTheFieldsAnEngineerLooksFor) {
    TouchParam before = PatternedRecord();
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
