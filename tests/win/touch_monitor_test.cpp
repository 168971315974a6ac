// Which monitor the board opens on, and how it stays the whole of it.
#include <gtest/gtest.h>

#include <vector>

#include "board_under_test.h"
#include "framework/win_app.h"

namespace {

// Made-up handles that are only compared, never given to Windows: Monitor(2) is 0x102. None is
// null, so each stays distinct from "no monitor".
HMONITOR Monitor(int n) { return reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x100 + n)); }

PointerDeviceInfo Device(DWORD type, HMONITOR monitor) {
    PointerDeviceInfo device{};
    device.pointerDeviceType = type;
    device.monitor = monitor;
    return device;
}

// Pens and touch pads are ignored even when mapped to a monitor. Two touch devices give null
// although both have one, because nothing says which of them is the frame.
TEST(TouchMonitor, OnlyASingleTouchDeviceWithAMonitorSaysWhereTheFrameIs) {
    constexpr DWORD kPen = 1, kTouch = kPointerDeviceTypeTouch, kTouchPad = 5;
    const struct {
        const char* name;
        std::vector<PointerDeviceInfo> devices;
        HMONITOR expected;
    } cases[] = {
        {"no pointer devices", {}, nullptr},
        {"one touch device", {Device(kTouch, Monitor(2))}, Monitor(2)},
        {"a pen and a touch pad beside it",
         {Device(kPen, Monitor(1)), Device(kTouch, Monitor(2)), Device(kTouchPad, Monitor(1))},
         Monitor(2)},
        {"a touch device mapped to no monitor", {Device(kTouch, nullptr)}, nullptr},
        {"two touch devices", {Device(kTouch, Monitor(1)), Device(kTouch, Monitor(2))}, nullptr},
        {"a pen only", {Device(kPen, Monitor(1))}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected,
                  OnlyTouchDeviceMonitor(c.devices.data(), static_cast<UINT32>(c.devices.size())))
            << c.name;
    }
}

// Each source names a different monitor in the test below, so the answer shows which one was
// asked. MonitorRect fails on purpose: the choice has to be made without knowing sizes.
class StatedMonitors : public MonitorSource {
public:
    StatedMonitors(HMONITOR touch, HMONITOR cursor) : m_touch(touch), m_cursor(cursor) {}
    HMONITOR TouchDeviceMonitor() const override { return m_touch; }
    HMONITOR CursorMonitor() const override { return m_cursor; }
    HMONITOR PrimaryMonitor() const override { return Monitor(1); }
    HMONITOR WindowMonitor(HWND) const override { return Monitor(1); }
    bool MonitorRect(HMONITOR, RECT&) const override { return false; }

private:
    HMONITOR m_touch, m_cursor;
};

// With touch on 2 and cursor on 3 the answer is 2; without the touch device it is 3; with neither
// it is the primary, 1.
TEST(TouchMonitor, TheTouchDeviceDecidesThenTheCursorThenThePrimary) {
    EXPECT_EQ(Monitor(2), ChooseBoardMonitor(StatedMonitors(Monitor(2), Monitor(3))));
    EXPECT_EQ(Monitor(3), ChooseBoardMonitor(StatedMonitors(nullptr, Monitor(3))));
    EXPECT_EQ(Monitor(1), ChooseBoardMonitor(StatedMonitors(nullptr, nullptr)));
}

class FullScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // The size is set before Create, since the board takes its size from the monitor as it
        // opens.
        board.m_monitor.SetSize(1366, 768);
        AfxGetApp()->m_pMainWnd = &board;
        ASSERT_TRUE(board.Create());
    }
    // The board is a member and is destroyed after TearDown, so the application must let go of its
    // pointer here.
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    RECT WindowRect() const {
        RECT rect;
        ::GetWindowRect(board.m_hWnd, &rect);
        return rect;
    }

    BoardUnderTest board;
};

TEST_F(FullScreenTest, ItOpensCoveringExactlyItsMonitor) {
    const RECT expected{0, 0, 1366, 768};
    const RECT window = WindowRect();
    EXPECT_TRUE(::EqualRect(&expected, &window));
    // The client area equals the whole window, so no border or caption takes any of the monitor.
    EXPECT_EQ(1366, board.m_dClientWidth);
    EXPECT_EQ(768, board.m_dClientHeight);
}

// Seen under a window manager: the board left 279 x 135 while still called maximised. It
// grows back to its monitor, where its touches still stand.
TEST_F(FullScreenTest, LeftSmallerOrLargerWhileMaximisedItCoversItsMonitorAgain) {
    // One touch moves the index to 1. It must still be 1 after both wrong sizes, which shows that
    // growing back does not restart the sequence.
    board.Touch({137, 77});
    for (const RECT& wrong : {RECT{0, 0, 279, 135}, RECT{-200, 0, 2000, 768}}) {
        ::SetWindowPos(board.m_hWnd, nullptr, wrong.left, wrong.top, wrong.right - wrong.left,
                       wrong.bottom - wrong.top, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT expected{0, 0, 1366, 768};
        // Read straight after SetWindowPos with no messages pumped, so the board must correct
        // itself while that call is still running.
        const RECT window = WindowRect();
        EXPECT_TRUE(::EqualRect(&expected, &window));
        EXPECT_EQ(1366, board.m_dClientWidth);
        EXPECT_EQ(768, board.m_dClientHeight);
        EXPECT_EQ(1, board.m_nTargetIndex);
    }
}

// A monitor unplugged, or its resolution changed: the sequence starts again, even where the
// board's size stays.
TEST_F(FullScreenTest, ADisplayChangeStartsTheSequenceAgain) {
    board.Touch({137, 77});
    board.Touch({1229, 76});
    // The same size as before, so the restart has to come from the display change itself and not
    // from a resize.
    board.ChangeDisplay(1366, 768);
    EXPECT_EQ(0, board.m_nTargetIndex);
    EXPECT_EQ(0, board.m_bPointsReady);
    // Takes the index off 0 again, otherwise the check after the second change would pass without
    // a restart.
    board.Touch({137, 77});
    board.ChangeDisplay(1024, 768);
    EXPECT_EQ(0, board.m_nTargetIndex);
    const RECT expected{0, 0, 1024, 768};
    const RECT window = WindowRect();
    EXPECT_TRUE(::EqualRect(&expected, &window));
    EXPECT_EQ(1024, board.m_dClientWidth);
}

}  // namespace
