#include "draw_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace draw_test {
namespace {

std::int64_t SquaredDistance(calibration::Point a, calibration::Point b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x, dy = std::int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

bool Within(calibration::Point a, calibration::Point b, std::int64_t reach) {
    return SquaredDistance(a, b) <= reach * reach;
}

}  // namespace

DrawAnalysis::DrawAnalysis(std::int32_t width, std::int32_t height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_covered(static_cast<std::size_t>(kGridCells * kGridCells), false) {}

int DrawAnalysis::ColumnOf(std::int32_t x) const {
    const std::int64_t column = std::int64_t{x} * kGridCells / m_width;
    return static_cast<int>(std::clamp<std::int64_t>(column, 0, kGridCells - 1));
}

int DrawAnalysis::RowOf(std::int32_t y) const {
    const std::int64_t row = std::int64_t{y} * kGridCells / m_height;
    return static_cast<int>(std::clamp<std::int64_t>(row, 0, kGridCells - 1));
}

void DrawAnalysis::Down(calibration::Point p, std::uint32_t ms) {
    const std::int64_t reach = std::min(m_width, m_height) / kBreakReachFraction;
    if (m_hasUp && !m_down && ms - m_lastUpMs <= kBreakGapMs && Within(p, m_lastUp, reach)) {
        m_breaks.push_back(m_lastUp);
    }
    m_down = true;
    m_strokes.push_back({p});
    Cover(p, p);
    m_stillAt = p;
    m_stillMs = ms;
    m_stuckReported = false;
}

void DrawAnalysis::Move(calibration::Point p, std::uint32_t ms) {
    if (!m_down) return;
    Cover(m_strokes.back().back(), p);
    m_strokes.back().push_back(p);
    const std::int64_t still =
        std::max<std::int32_t>(std::min(m_width, m_height) / kStillFraction, 1);
    if (!Within(p, m_stillAt, still)) {
        m_stillAt = p;
        m_stillMs = ms;
        m_stuckReported = false;
    }
}

void DrawAnalysis::Up(calibration::Point p, std::uint32_t ms) {
    if (!m_down) return;
    Move(p, ms);
    Tick(ms);
    m_down = false;
    m_hasUp = true;
    m_lastUp = p;
    m_lastUpMs = ms;
}

void DrawAnalysis::Tick(std::uint32_t ms) {
    if (!m_down || m_stuckReported) return;
    const std::uint32_t held = ms - m_stillMs;
    // A clock read before the touch's own time is no time held at all.
    if (static_cast<std::int32_t>(held) < 0 || held < kStuckMs) return;
    m_stuck.push_back({m_stillAt, held});
    m_stuckReported = true;
}

void DrawAnalysis::Cover(calibration::Point from, calibration::Point to) {
    // Steps of at most a quarter of a cell: a segment marks every cell it crosses.
    const double cell = std::min(double(m_width), double(m_height)) / kGridCells;
    const double length = std::sqrt(double(SquaredDistance(from, to)));
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell / 4))));
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const auto x = static_cast<std::int32_t>(std::lround(from.x + (to.x - from.x) * t));
        const auto y = static_cast<std::int32_t>(std::lround(from.y + (to.y - from.y) * t));
        m_covered[static_cast<std::size_t>(RowOf(y) * kGridCells + ColumnOf(x))] = true;
    }
}

bool DrawAnalysis::Covered(int column, int row) const {
    if (column < 0 || row < 0 || column >= kGridCells || row >= kGridCells) return false;
    return m_covered[static_cast<std::size_t>(row * kGridCells + column)];
}

int DrawAnalysis::CoveredCells() const {
    return static_cast<int>(std::count(m_covered.begin(), m_covered.end(), true));
}

std::string DrawAnalysis::DescribeCluster() const {
    if (m_breaks.size() < kLeastClusterBreaks) return {};
    int columns[kGridCells] = {}, rows[kGridCells] = {};
    for (const calibration::Point& b : m_breaks) {
        ++columns[ColumnOf(b.x)];
        ++rows[RowOf(b.y)];
    }
    const int* column = std::max_element(columns, columns + kGridCells);
    const int* row = std::max_element(rows, rows + kGridCells);
    const bool byColumn = *column >= *row;
    const int count = byColumn ? *column : *row;
    if (static_cast<std::size_t>(count) < kLeastClusterBreaks ||
        static_cast<std::size_t>(count) * 2 < m_breaks.size()) {
        return {};
    }
    const int index = static_cast<int>(byColumn ? column - columns : row - rows);
    if (byColumn && index == 0) return "breaks along the left edge";
    if (byColumn && index == kGridCells - 1) return "breaks along the right edge";
    if (!byColumn && index == 0) return "breaks along the top edge";
    if (!byColumn && index == kGridCells - 1) return "breaks along the bottom edge";
    char text[80];
    const std::int32_t centre = byColumn ? (2 * index + 1) * m_width / (2 * kGridCells)
                                         : (2 * index + 1) * m_height / (2 * kGridCells);
    std::snprintf(text, sizeof text, "breaks along a %s line at %c = %d",
                  byColumn ? "vertical" : "horizontal", byColumn ? 'x' : 'y', centre);
    return text;
}

}  // namespace draw_test
