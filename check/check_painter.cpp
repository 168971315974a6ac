#include "check_painter.h"

#include "check_texts.h"
#include "framework/gdi.h"
#include "language/ui_language.h"
#include "touch_surface/surface_painter.h"

namespace check_painter {
namespace {

constexpr COLORREF kYellow = RGB(255, 220, 0);
constexpr int kTouchCross = 8;
constexpr int kLinePointSize = 160;  // tenths of a point
constexpr int kTextMargin = 40;      // pixels kept clear at each side of a line

void Cross(HDC hDC, POINT c, int half) {
    ::MoveToEx(hDC, c.x - half, c.y - half, nullptr);
    ::LineTo(hDC, c.x + half + 1, c.y + half + 1);
    ::MoveToEx(hDC, c.x - half, c.y + half, nullptr);
    ::LineTo(hDC, c.x + half + 1, c.y - half - 1);
}

}  // namespace

void PaintTouch(HDC hDC, POINT target, POINT touch, int percent) {
    if (!hDC) return;
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 2 * percent / 100, kYellow));
    ScopedSelectObject selectPen(hDC, pen);
    ::MoveToEx(hDC, target.x, target.y, nullptr);
    ::LineTo(hDC, touch.x, touch.y);
    Cross(hDC, touch, kTouchCross * percent / 100);
}

void PaintErrorVector(HDC hDC, POINT target, POINT touch, check::VectorScale scale, COLORREF colour,
                      int percent) {
    if (!hDC) return;
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 3 * percent / 100, colour));
    ScopedSelectObject selectPen(hDC, pen);
    const POINT end{target.x + (touch.x - target.x) * scale.magnify / scale.shrink,
                    target.y + (touch.y - target.y) * scale.magnify / scale.shrink};
    ::MoveToEx(hDC, target.x, target.y, nullptr);
    ::LineTo(hDC, end.x, end.y);
    Cross(hDC, end, kTouchCross * percent / 200);
    surface_painter::PaintTouchedMarks(hDC, target);
}

void PaintLines(HDC hDC, const RECT& client, int top, const wchar_t* const* lines, int count,
                COLORREF firstColour, int percent) {
    if (!hDC) return;
    CFont font;
    font.CreatePointFont(kLinePointSize * percent / 100, language::UiFontFace(check::Voice()));
    ScopedSelectObject selectFont(hDC, font.GetSafeHandle());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(hDC, &metrics);
    ::SetTextAlign(hDC, TA_CENTER);
    ::SetBkColor(hDC, surface_painter::kBlack);
    const int width = client.right - client.left;
    const int x = width / 2;
    // A line too long for the screen goes on over as many as it needs, broken at spaces
    // (a path without one at its separators).
    const int room = width - 2 * kTextMargin * percent / 100;
    int y = top;
    for (int i = 0; i < count; ++i) {
        ::SetTextColor(hDC, i == 0 ? firstColour : surface_painter::kWhite);
        const wchar_t* rest = lines[i];
        do {
            int length = ::lstrlenW(rest);
            SIZE extent{};
            int fits = length;
            ::GetTextExtentExPointW(hDC, rest, length, room, &fits, nullptr, &extent);
            if (fits < length && fits > 0) {
                int end = fits;
                while (end > 0 && rest[end] != L' ' && rest[end - 1] != L'\\') --end;
                length = end > 0 ? end : fits;
            }
            ::TextOutW(hDC, x, y, rest, length);
            y += metrics.tmHeight + 4 * percent / 100;
            rest += length;
            while (*rest == L' ') ++rest;
        } while (*rest);
    }
}

}  // namespace check_painter
