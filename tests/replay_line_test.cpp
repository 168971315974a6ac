#include "replay_line.h"

#include <gtest/gtest.h>

namespace replay {
namespace {

TEST(ReplayLine, CasesPrintTransformAndNewBlockOrWhyNothingIsWritten) {
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000",
         "132710 0 -4246733 0 132710 5971968 132710 -> 1000 0 -32000 0 1000 45000 1000"},
        {"1920 1080 195 111 1722 104 189 975 4100 80 -20480 -120 4050 40960 4096",
         "132710 0 -5204275 604 131932 -7712820 131928 -> 1006 19 -44477 -24 988 -48484 1000"},
        {"  1920\t1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000\r",
         "132710 0 -4246733 0 132710 5971968 132710 -> 1000 0 -32000 0 1000 45000 1000"},
        {"1920 1080 500 500 500 500 500 500 1000 0 0 0 1000 0 1000", "collinear"},
        {"1920 1080 65536 0 0 65536 0 0 1000 0 0 0 1000 0 1000", "out-of-range"},
        {"1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 0", "scale-zero"},
        {"0 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000", "empty-client"},
        {"", ""},
        {"# a comment", ""},
    };
    for (const auto& c : cases) {
        const LineResult r = ReplayLine(c.line, 1);
        EXPECT_TRUE(r.wellFormed) << c.line;
        EXPECT_EQ(c.output, r.output) << c.line;
    }
}

TEST(ReplayLine, MalformedLinesNameTheLineAndTheFault) {
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"1920 1080 196", "error: line 7: expected 15 integers, got 3"},
        {"1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000 9",
         "error: line 7: expected 15 integers, got 16"},
        {"1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 1e3",
         "error: line 7: '1e3' is not a signed 32-bit integer"},
        {"1920 1080 196 105 1732 105 196 969 1000 0 0 0 1000 0 2147483648",
         "error: line 7: '2147483648' is not a signed 32-bit integer"},
        {"1920 x 196 105 1732 105 196 969 1000 0 0 0 1000 0 1000",
         "error: line 7: 'x' is not a signed 32-bit integer"},
    };
    for (const auto& c : cases) {
        const LineResult r = ReplayLine(c.line, 7);
        EXPECT_FALSE(r.wellFormed) << c.line;
        EXPECT_EQ(c.output, r.output) << c.line;
    }
}

}  // namespace
}  // namespace replay
