#include "check/draw_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace draw_test {
namespace {

using calibration::Point;

// A stroke from `from` to `to` in ten moves over `ms`, starting at `start`.
void Stroke(DrawAnalysis& draw, Point from, Point to, std::uint32_t start, std::uint32_t ms) {
    draw.Down(from, start);
    for (int k = 1; k <= 10; ++k) {
        draw.Move({from.x + (to.x - from.x) * k / 10, from.y + (to.y - from.y) * k / 10},
                  start + ms * k / 10);
    }
    draw.Up(to, start + ms);
}

TEST(DrawAnalysis, ABreakIsAnUpAndADownAtOnceNearWhereItWentUp) {
    // On 1920 x 1080 a break reaches 1080 / 16 = 67 pixels, within 200 ms.
    const struct {
        const char* name;
        Point resumeAt;
        std::uint32_t gapMs;
        bool isBreak;
    } cases[] = {
        {"a dropout in the middle of a stroke", {640, 500}, 60, true},
        {"at the limit of time", {610, 500}, 200, true},
        {"a moment longer: a lifted finger", {610, 500}, 201, false},
        {"at the limit of reach", {667, 500}, 50, true},
        {"a little further: another stroke", {668, 500}, 50, false},
        {"lifted and put down elsewhere at once", {1200, 900}, 60, false},
        {"back on the same spot after a pause", {600, 500}, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawAnalysis draw(1920, 1080);
        Stroke(draw, {100, 500}, {600, 500}, 1000, 500);
        Stroke(draw, c.resumeAt, {1500, 500}, 1500 + c.gapMs, 500);
        ASSERT_EQ(c.isBreak ? 1u : 0u, draw.Breaks().size());
        if (c.isBreak) {
            EXPECT_EQ(600, draw.Breaks()[0].x);  // where the touch went up
            EXPECT_EQ(500, draw.Breaks()[0].y);
        }
        EXPECT_EQ(2u, draw.Strokes().size());
    }
    // The clock may wrap between the two.
    DrawAnalysis wrapped(1920, 1080);
    Stroke(wrapped, {100, 500}, {600, 500}, 0xFFFFFF00u, 0x80);
    Stroke(wrapped, {620, 500}, {900, 500}, 0xFFFFFF80u + 0xC0, 300);
    EXPECT_EQ(1u, wrapped.Breaks().size());
}

TEST(DrawAnalysis, ATouchHeldStillBecomesStuckAfterFiveSecondsAndNotBefore) {
    DrawAnalysis draw(1920, 1080);
    draw.Down({500, 400}, 10000);
    draw.Move({508, 404}, 12000);  // within 10 pixels: still
    draw.Tick(14999);
    EXPECT_TRUE(draw.StuckTouches().empty());
    draw.Tick(15000);
    ASSERT_EQ(1u, draw.StuckTouches().size());
    EXPECT_EQ(500, draw.StuckTouches()[0].at.x);
    EXPECT_EQ(400, draw.StuckTouches()[0].at.y);
    EXPECT_EQ(5000u, draw.StuckTouches()[0].heldMs);
    draw.Tick(30000);
    EXPECT_EQ(1u, draw.StuckTouches().size());  // said once

    // A touch that moves is drawing, however long it stays down.
    DrawAnalysis moving(1920, 1080);
    moving.Down({500, 400}, 0);
    for (std::uint32_t ms = 1000; ms <= 20000; ms += 1000) {
        moving.Move({500 + static_cast<std::int32_t>(ms / 50), 400}, ms);
        moving.Tick(ms);
    }
    EXPECT_TRUE(moving.StuckTouches().empty());
    // Held still until it comes up, with no tick meanwhile: stuck all the same.
    DrawAnalysis lifted(1920, 1080);
    lifted.Down({10, 10}, 0);
    lifted.Up({10, 10}, 6000);
    EXPECT_EQ(1u, lifted.StuckTouches().size());
}

TEST(DrawAnalysis, TheCellsAStrokeCrossesAreCovered) {
    DrawAnalysis draw(1920, 1080);
    EXPECT_EQ(0, draw.CoveredCells());
    Stroke(draw, {0, 540}, {1919, 540}, 0, 1000);  // across the middle: one row of cells
    EXPECT_EQ(kGridCells, draw.CoveredCells());
    for (int column = 0; column < kGridCells; ++column) EXPECT_TRUE(draw.Covered(column, 10));
    EXPECT_FALSE(draw.Covered(0, 9));
    // Corner to corner, in one fast move: every cell of the diagonal, few beside it.
    DrawAnalysis diagonal(1920, 1080);
    diagonal.Down({0, 0}, 0);
    diagonal.Move({1919, 1079}, 100);
    diagonal.Up({1919, 1079}, 100);
    for (int k = 0; k < kGridCells; ++k) EXPECT_TRUE(diagonal.Covered(k, k)) << k;
    EXPECT_LT(diagonal.CoveredCells(), 2 * kGridCells);
    EXPECT_FALSE(draw.Covered(-1, 0));
    EXPECT_FALSE(draw.Covered(0, kGridCells));
}

TEST(DrawAnalysis, BreaksThatClusterOnARowOrColumnAreNamed) {
    const struct {
        const char* name;
        std::vector<Point> breaks;
        const char* cluster;
    } cases[] = {
        {"two are no cluster", {{30, 100}, {40, 600}}, ""},
        {"down the left edge", {{30, 100}, {40, 600}, {20, 900}}, "breaks along the left edge"},
        {"along the bottom",
         {{300, 1070}, {900, 1060}, {1500, 1075}, {50, 50}},
         "breaks along the bottom edge"},
        {"a dead beam in the middle",
         {{970, 100}, {975, 500}, {990, 900}},
         "breaks along a vertical line at x = 1008"},
        {"scattered", {{100, 100}, {900, 500}, {1700, 900}, {500, 300}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawAnalysis draw(1920, 1080);
        std::uint32_t ms = 0;
        for (const Point& b : c.breaks) {
            draw.Down({b.x - 50 < 0 ? b.x + 50 : b.x - 50, b.y}, ms);
            draw.Up(b, ms + 100);
            draw.Down(b, ms + 150);
            draw.Up(b, ms + 300);
            ms += 1000;
        }
        ASSERT_EQ(c.breaks.size(), draw.Breaks().size());
        EXPECT_EQ(c.cluster, draw.DescribeCluster());
    }
}

}  // namespace
}  // namespace draw_test
