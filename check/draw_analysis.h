// What a draw test finds in the strokes drawn on it: breaks (a touch that went up and came
// down again at once, near where it went up: the frame lost it), touches held still for
// seconds (something resting on the frame), and the cells of the screen the strokes
// crossed. Knows nothing of windows: fed positions and times, it answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/calibration.h"

namespace draw_test {

// A lifted finger takes longer than this to come down again, or lands further off; a
// frame that loses a moving touch for a few of its reports does neither.
constexpr std::uint32_t kBreakGapMs = 200;
// The reach of a break: a sixteenth of the screen's smaller side (67 pixels at 1080 lines).
constexpr std::int32_t kBreakReachFraction = 16;
// A touch that stays within a hundredth of the smaller side for this long is stuck.
constexpr std::uint32_t kStuckMs = 5000;
constexpr std::int32_t kStillFraction = 100;
// The grid of cells: 20 by 20, each about 5 % of the screen each way.
constexpr int kGridCells = 20;
// Breaks cluster on one row or column of cells when at least this many, and at least half
// of them, lie there.
constexpr std::size_t kLeastClusterBreaks = 3;

struct Stuck {
    calibration::Point at;
    std::uint32_t heldMs;
};

class DrawAnalysis {
public:
    DrawAnalysis(std::int32_t width, std::int32_t height);

    // A touch going down, moving, coming up; ms on the system's clock (it may wrap).
    void Down(calibration::Point p, std::uint32_t ms);
    void Move(calibration::Point p, std::uint32_t ms);
    void Up(calibration::Point p, std::uint32_t ms);
    // Time passing with nothing else said: a touch held still becomes stuck.
    void Tick(std::uint32_t ms);

    // Each stroke's points in order, a new stroke at each touch down.
    const std::vector<std::vector<calibration::Point>>& Strokes() const { return m_strokes; }
    // Where each break's touch went up.
    const std::vector<calibration::Point>& Breaks() const { return m_breaks; }
    const std::vector<Stuck>& StuckTouches() const { return m_stuck; }
    bool Covered(int column, int row) const;
    int CoveredCells() const;
    // The cell that holds a point of the screen.
    int ColumnOf(std::int32_t x) const;
    int RowOf(std::int32_t y) const;
    // Where the breaks cluster, for the screen: "breaks along the left edge", "breaks along
    // a vertical line at x = 960"; empty when they do not.
    std::string DescribeCluster() const;

private:
    void Cover(calibration::Point from, calibration::Point to);

    std::int32_t m_width, m_height;
    std::vector<std::vector<calibration::Point>> m_strokes;
    std::vector<calibration::Point> m_breaks;
    std::vector<Stuck> m_stuck;
    std::vector<bool> m_covered;
    bool m_down = false;
    bool m_hasUp = false;
    calibration::Point m_lastUp{0, 0};
    std::uint32_t m_lastUpMs = 0;
    calibration::Point m_stillAt{0, 0};  // where the touch down has stayed since m_stillMs
    std::uint32_t m_stillMs = 0;
    bool m_stuckReported = false;
};

}  // namespace draw_test
