#include "check/draw_test_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace draw_test {
namespace {

using calibration::Point;

TEST(DrawTestLayout, CloseGrowsWithTheMonitor) {
    // At 1080 lines and below as given; at 2160 twice as large.
    const check::Box hd = CloseBox(1920, 1080);
    EXPECT_EQ(100, hd.right - hd.left);
    EXPECT_EQ(1920 - 15, hd.right);
    const check::Box small = CloseBox(800, 600);
    EXPECT_EQ(100, small.right - small.left);
    const check::Box uhd = CloseBox(3840, 2160);
    EXPECT_EQ(200, uhd.right - uhd.left);
    EXPECT_EQ(2160 - 30, uhd.bottom);
    EXPECT_TRUE(Inside(hd, {hd.left, hd.top}));
    EXPECT_FALSE(Inside(hd, {hd.right, hd.top}));
}

TEST(DrawTestLayout, TheTextKeepsClearOfEveryFinding) {
    const struct {
        const char* name;
        std::vector<Point> findings;
        int top;
    } cases[] = {
        {"nothing found: an eighth down", {}, 135},
        {"a ring near the top: below it", {{1700, 250}}, 337},
        {"findings down the screen: in the first room left",
         {{1700, 250}, {900, 400}, {900, 550}, {900, 700}},
         742},
        {"no room anywhere: an eighth down",
         {{100, 150}, {100, 300}, {100, 450}, {100, 600}, {100, 750}, {100, 900}},
         135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.top, TextTop(1920, 1080, 160, c.findings));
    }
}

}  // namespace
}  // namespace draw_test
