#include "draw_analysis.h"

#include <algorithm>
#include <cmath>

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
    m_judging = false;
    if (m_hasUp && !m_down && ms - m_lastUp.ms <= kBreakGapMs) JudgeLanding(p, ms);
    m_down = true;
    m_lastDownMs = ms;
    m_strokes.push_back({p});
    m_strokeTimes.assign(1, ms);
    Cover(p, p);
    m_stillAt = p;
    m_stillMs = ms;
    m_holding = -1;
}

void DrawAnalysis::JudgeLanding(calibration::Point p, std::uint32_t ms) {
    const double gap = static_cast<std::int32_t>(ms - m_lastUp.ms);
    const double speed = std::hypot(m_liftVx, m_liftVy);
    const double still = static_cast<double>(SmallerSide()) / kStillSpeedFraction;
    if (speed < still) {
        // Still: back on the spot after a hold; a double tap's first tap is no hold.
        const std::int64_t reach = std::max<std::int32_t>(SmallerSide() / kStillFraction, 1);
        if (m_lastStrokeMs >= kTapMs && Within(p, m_lastUp.at, reach)) {
            AddBreak(m_lastUp);
        }
        return;
    }
    const double px = m_lastUp.at.x + m_liftVx * gap, py = m_lastUp.at.y + m_liftVy * gap;
    const double reach =
        static_cast<double>(SmallerSide()) / kLandingReachFraction + speed * gap / 2;
    if (std::hypot(p.x - px, p.y - py) > reach) return;
    m_landing = {m_lastUp, m_liftVx, m_liftVy, p};
    m_judging = true;
}

void DrawAnalysis::Move(calibration::Point p, std::uint32_t ms) {
    if (!m_down) return;
    Cover(m_strokes.back().back(), p);
    m_strokes.back().push_back(p);
    m_strokeTimes.push_back(ms);
    if (m_judging) {
        const double dx = p.x - m_landing.at.x, dy = p.y - m_landing.at.y;
        const double moved = std::hypot(dx, dy);
        if (moved >= static_cast<double>(SmallerSide()) / kLandingReachFraction) {
            m_judging = false;
            const double speed = std::hypot(m_landing.vx, m_landing.vy);
            if (dx * m_landing.vx + dy * m_landing.vy >= kLeastOnwardCosine * moved * speed) {
                AddBreak(m_landing.lift);
            }
        }
    }
    const std::int64_t still = std::max<std::int32_t>(SmallerSide() / kStillFraction, 1);
    if (!Within(p, m_stillAt, still)) {
        m_stillAt = p;
        m_stillMs = ms;
        m_holding = -1;
    }
}

void DrawAnalysis::Up(calibration::Point p, std::uint32_t ms) {
    if (!m_down) return;
    Move(p, ms);
    Tick(ms);
    // Landed on the way and gone up before it could be seen to go on: lost all the same.
    if (m_judging) AddBreak(m_landing.lift);
    m_judging = false;
    // The velocity over the stroke's last moments: from its first point within the window.
    const std::vector<calibration::Point>& stroke = m_strokes.back();
    std::size_t first = m_strokeTimes.size() - 1;
    while (first > 0 && ms - m_strokeTimes[first - 1] <= kVelocityWindowMs) --first;
    const double span = static_cast<std::int32_t>(ms - m_strokeTimes[first]);
    m_liftVx = span > 0 ? (p.x - stroke[first].x) / span : 0;
    m_liftVy = span > 0 ? (p.y - stroke[first].y) / span : 0;
    m_down = false;
    m_hasUp = true;
    m_lastUp = {p, ms};
    m_lastStrokeMs = ms - m_lastDownMs;
}

void DrawAnalysis::Tick(std::uint32_t ms) {
    if (!m_down) return;
    const std::uint32_t held = ms - m_stillMs;
    // A clock read before the touch's own time is no time held at all.
    if (static_cast<std::int32_t>(held) < 0 || held < kStuckMs) return;
    HoldStill(held);
}

void DrawAnalysis::HoldStill(std::uint32_t held) {
    if (m_holding < 0) {
        // A place found before: this hold is one more of it.
        const std::int64_t same = 2 * std::max<std::int32_t>(SmallerSide() / kStillFraction, 1);
        for (std::size_t k = 0; k < m_stuck.size() && m_holding < 0; ++k) {
            if (Within(m_stuck[k].at, m_stillAt, same)) m_holding = static_cast<int>(k);
        }
        if (m_holding < 0) {
            m_stuck.push_back({m_stillAt, m_stillMs, 0, 0});
            m_holding = static_cast<int>(m_stuck.size() - 1);
        }
        ++m_stuck[static_cast<std::size_t>(m_holding)].holds;
    }
    Stuck& stuck = m_stuck[static_cast<std::size_t>(m_holding)];
    if (held > stuck.heldMs) {
        stuck.heldMs = held;
        stuck.sinceMs = m_stillMs;
    }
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

void DrawAnalysis::AddBreak(const Break& b) {
    m_breaks.push_back(b);
    m_strips = GatherStrips();
}

std::vector<Strip> DrawAnalysis::GatherStrips() const {
    std::vector<Strip> strips;
    std::vector<Break> left = m_breaks;
    const auto size = [](std::size_t n) { return static_cast<std::ptrdiff_t>(n); };
    for (;;) {
        // The cell-wide band, upright or lying, that holds the most breaks left.
        std::vector<std::int32_t> best;
        bool bestVertical = true;
        for (const bool vertical : {true, false}) {
            const std::int32_t band = (vertical ? m_width : m_height) / kGridCells;
            std::vector<std::int32_t> at;
            for (const Break& b : left) at.push_back(vertical ? b.at.x : b.at.y);
            std::sort(at.begin(), at.end());
            for (std::size_t from = 0, to = 0; from < at.size(); ++from) {
                while (to < at.size() && at[to] - at[from] <= band) ++to;
                if (to - from > best.size()) {
                    best.assign(at.begin() + size(from), at.begin() + size(to));
                    bestVertical = vertical;
                }
            }
        }
        if (best.size() < kLeastStripBreaks ||
            best.size() * kStripShareOfBreaks < m_breaks.size()) {
            break;
        }
        const std::int32_t median = best[best.size() / 2];
        const std::int32_t extent = bestVertical ? m_width : m_height;
        const std::int32_t cell = extent / kGridCells;
        Edge edge = Edge::None;
        if (median < cell) edge = bestVertical ? Edge::Left : Edge::Top;
        if (median >= extent - cell) edge = bestVertical ? Edge::Right : Edge::Bottom;
        strips.push_back({bestVertical, median, edge, static_cast<int>(best.size())});
        const std::int32_t low = best.front(), high = best.back();
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [&](const Break& b) {
                                      const std::int32_t v = bestVertical ? b.at.x : b.at.y;
                                      return v >= low && v <= high;
                                  }),
                   left.end());
    }
    return strips;
}

}  // namespace draw_test
