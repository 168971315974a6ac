// The board's translucency: the layered style never stands without its attributes, since
// a layered window without them is invisible yet takes every click.
#include <gtest/gtest.h>

#include "touch_surface/layered_window.h"

namespace {

BOOL WINAPI RefusingSetLayeredWindowAttributes(HWND, COLORREF, BYTE, DWORD) { return FALSE; }

bool IsLayered(HWND window) {
    return (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

TEST(LayeredWindow, TheStyleComesOnlyTogetherWithItsAttributes) {
    const struct {
        const char* name;
        PFN_SET_LAYERED_WINDOW_ATTRIBUTES function;
        bool translucent;
    } cases[] = {
        {"USER32's own", FindSetLayeredWindowAttributes(), true},
        {"no such function", nullptr, false},
        {"the call fails", &RefusingSetLayeredWindowAttributes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                              100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.translucent, MakeWindowTranslucent(window, 123, c.function));
        EXPECT_EQ(c.translucent, IsLayered(window));
        if (c.translucent) {
            COLORREF key = 1;
            BYTE alpha = 0;
            DWORD flags = 0;
            ASSERT_TRUE(::GetLayeredWindowAttributes(window, &key, &alpha, &flags));
            EXPECT_EQ(123, alpha);
            EXPECT_EQ(0u, key);
            EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
        }
        ::DestroyWindow(window);
    }
}

}  // namespace
