#include "draw_test_painter.h"

#include <vector>

#include "check_texts.h"
#include "framework/gdi.h"
#include "language/ui_language.h"

namespace draw_test_painter {
namespace {

constexpr COLORREF kGridLine = RGB(45, 45, 45);
constexpr COLORREF kCoveredCell = RGB(0, 45, 80);
constexpr COLORREF kStroke = RGB(0, 255, 255);
constexpr COLORREF kBreak = RGB(255, 40, 40);
constexpr COLORREF kStuck = RGB(255, 220, 0);
constexpr COLORREF kCloseFrame = RGB(200, 200, 200);
constexpr int kClosePointSize = 120;  // tenths of a point

// The cell's pixels: the same split DrawAnalysis makes.
RECT Cell(const RECT& client, int column, int row) {
    const int w = client.right - client.left, h = client.bottom - client.top;
    return {client.left + column * w / draw_test::kGridCells,
            client.top + row * h / draw_test::kGridCells,
            client.left + (column + 1) * w / draw_test::kGridCells,
            client.top + (row + 1) * h / draw_test::kGridCells};
}

}  // namespace

void PaintGrid(HDC hDC, const RECT& client, const draw_test::DrawAnalysis& analysis) {
    if (!hDC) return;
    ScopedGdiObject<HBRUSH> covered(::CreateSolidBrush(kCoveredCell));
    for (int row = 0; row < draw_test::kGridCells; ++row) {
        for (int column = 0; column < draw_test::kGridCells; ++column) {
            if (!analysis.Covered(column, row)) continue;
            const RECT cell = Cell(client, column, row);
            ::FillRect(hDC, &cell, covered);
        }
    }
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, kGridLine));
    ScopedSelectObject selectPen(hDC, pen);
    for (int k = 1; k < draw_test::kGridCells; ++k) {
        const RECT cell = Cell(client, k, k);
        ::MoveToEx(hDC, cell.left, client.top, nullptr);
        ::LineTo(hDC, cell.left, client.bottom);
        ::MoveToEx(hDC, client.left, cell.top, nullptr);
        ::LineTo(hDC, client.right, cell.top);
    }
}

void PaintStrokes(HDC hDC, const draw_test::DrawAnalysis& analysis, int percent) {
    if (!hDC) return;
    ScopedGdiObject<HPEN> pen(
        ::CreatePen(PS_SOLID, draw_test::kStrokeWidth * percent / 100, kStroke));
    ScopedSelectObject selectPen(hDC, pen);
    std::vector<POINT> points;
    for (const auto& stroke : analysis.Strokes()) {
        points.clear();
        for (const calibration::Point& p : stroke) points.push_back({p.x, p.y});
        if (points.size() == 1) points.push_back({points[0].x + 1, points[0].y});
        ::Polyline(hDC, points.data(), static_cast<int>(points.size()));
    }
}

void PaintFindings(HDC hDC, const draw_test::DrawAnalysis& analysis, int percent) {
    if (!hDC) return;
    const int breakRadius = draw_test::kBreakDotRadius * percent / 100;
    const int stuckRadius = draw_test::kStuckRingRadius * percent / 100;
    {
        ScopedGdiObject<HBRUSH> red(::CreateSolidBrush(kBreak));
        ScopedGdiObject<HPEN> outline(::CreatePen(PS_SOLID, 1, kBreak));
        ScopedSelectObject selectBrush(hDC, red);
        ScopedSelectObject selectPen(hDC, outline);
        for (const draw_test::Break& found : analysis.Breaks()) {
            const calibration::Point b = found.at;
            ::Ellipse(hDC, b.x - breakRadius, b.y - breakRadius, b.x + breakRadius + 1,
                      b.y + breakRadius + 1);
        }
    }
    ScopedGdiObject<HPEN> yellow(::CreatePen(PS_SOLID, 3 * percent / 100, kStuck));
    ScopedSelectObject selectPen(hDC, yellow);
    ScopedSelectObject selectBrush(hDC, ::GetStockObject(NULL_BRUSH));
    for (const draw_test::Stuck& s : analysis.StuckTouches()) {
        const POINT c{s.at.x, s.at.y};
        ::Ellipse(hDC, c.x - stuckRadius, c.y - stuckRadius, c.x + stuckRadius + 1,
                  c.y + stuckRadius + 1);
        ::MoveToEx(hDC, c.x - stuckRadius / 2, c.y, nullptr);
        ::LineTo(hDC, c.x + stuckRadius / 2 + 1, c.y);
        ::MoveToEx(hDC, c.x, c.y - stuckRadius / 2, nullptr);
        ::LineTo(hDC, c.x, c.y + stuckRadius / 2 + 1);
    }
}

void PaintClose(HDC hDC, const RECT& box, const wchar_t* text, int percent) {
    if (!hDC) return;
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 2 * percent / 100, kCloseFrame));
    ScopedSelectObject selectPen(hDC, pen);
    ScopedSelectObject selectBrush(hDC, ::GetStockObject(BLACK_BRUSH));
    ::Rectangle(hDC, box.left, box.top, box.right, box.bottom);
    CFont font;
    font.CreatePointFont(kClosePointSize * percent / 100, language::UiFontFace(check::Voice()));
    ScopedSelectObject selectFont(hDC, font.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, kCloseFrame);
    RECT inside = box;
    ::DrawTextW(hDC, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace draw_test_painter
