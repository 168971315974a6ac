#include "draw_test_layout.h"

#include "draw_analysis.h"
#include "touch_surface/surface_button_size.h"
#include "touch_surface/surface_scale.h"

namespace draw_test {

check::Box CloseBox(int width, int height) {
    const int w = ScaledForMonitor(kCloseWidth, width, height);
    const int h = ScaledForMonitor(kSurfaceButtonHeight, width, height);
    const int margin = ScaledForMonitor(kSurfaceButtonMargin, width, height);
    return {width - margin - w, height - margin - h, width - margin, height - margin};
}

bool Inside(const check::Box& box, calibration::Point p) {
    return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
}

int TextTop(int width, int height, int textHeight,
            const std::vector<calibration::Point>& findings) {
    const int reach = ScaledForMonitor(kStuckRingRadius, width, height) + 4;
    const int bottom = CloseBox(width, height).top;
    for (int sixteenths = 2; sixteenths < 16; ++sixteenths) {
        const int top = height * sixteenths / 16;
        if (top + textHeight > bottom) break;
        bool clear = true;
        for (const calibration::Point& p : findings) {
            if (p.y + reach >= top && p.y - reach <= top + textHeight) clear = false;
        }
        if (clear) return top;
    }
    return height / 8;
}

}  // namespace draw_test
