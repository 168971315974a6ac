// The one path every program writes through, against a device that answers as each case
// needs: what is sent, what is kept in the store, and how the write ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "device/guarded_write.h"
#include "sim_fixture.h"

namespace {

// How the device answers after the write.
enum class ReadBack { Written, Before, Another, Silent };

// A device as the guarded write sees it: it holds present until a write, then answers as
// readBack says.
struct ScriptedLink {
    TouchParam present{};
    TouchParam another{};
    bool answers = true;  // to the fetch before the write
    bool gone = false;    // reports itself gone when the write is sent
    ReadBack readBack = ReadBack::Written;
    HWND window = nullptr;

    int sends = 0;
    TouchParam sent{};

    bool Fetch(TouchParam& record, DWORD) {
        if (sends == 0) {
            record = present;
            return answers;
        }
        switch (readBack) {
            case ReadBack::Written: record = sent; return true;
            case ReadBack::Before: record = present; return true;
            case ReadBack::Another: record = another; return true;
            case ReadBack::Silent: break;
        }
        return false;
    }
    bool Send(const TouchParam& record) {
        if (gone) return false;
        ++sends;
        sent = record;
        return true;
    }
    HWND Window() const { return window; }
    HWND CancelButton() const { return nullptr; }
};

class GuardedWriteTest : public SimulatedFrameTest {
protected:
    void SetUp() override {
        SimulatedFrameTest::SetUp();
        WatchBackupStore();
        m_window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
        ASSERT_TRUE(m_window);
    }
    void TearDown() override {
        RemoveNewBackups();
        ::DestroyWindow(m_window);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        }
        SimulatedFrameTest::TearDown();
    }
    HWND m_window = nullptr;
};

TEST_F(GuardedWriteTest, SendsOnlyWhatWasJudgedAndKeepsWhatItReplaced) {
    const TouchParam present = MakeRecord(23, {1000, 0, 0, 0, 1000, 0, 1000});
    const TouchParam next = MakeRecord(3, {990, 0, 40, 0, 1010, -30, 1000});
    const TouchParam another = MakeRecord(3, {1200, 0, 0, 0, 1200, 0, 1000});
    const struct {
        const char* name;
        bool answers;
        bool decides;
        bool escape;
        bool gone;
        ReadBack readBack;
        GuardedWriteEnd end;
    } cases[] = {
        {"no record", false, true, false, false, ReadBack::Written, GuardedWriteEnd::NoRecord},
        {"declined", true, false, false, false, ReadBack::Written, GuardedWriteEnd::Declined},
        {"Esc pressed", true, true, true, false, ReadBack::Written, GuardedWriteEnd::Cancelled},
        {"device gone", true, true, false, true, ReadBack::Written, GuardedWriteEnd::NotSent},
        {"kept", true, true, false, false, ReadBack::Written, GuardedWriteEnd::Kept},
        {"not kept", true, true, false, false, ReadBack::Before, GuardedWriteEnd::NotKept},
        {"replaced", true, true, false, false, ReadBack::Another, GuardedWriteEnd::Replaced},
        {"no answer", true, true, false, false, ReadBack::Silent, GuardedWriteEnd::NoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink link;
        link.present = present;
        link.another = another;
        link.answers = c.answers;
        link.gone = c.gone;
        link.readBack = c.readBack;
        link.window = m_window;
        if (c.escape) {
            ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0));
        }
        int judged = 0;
        wchar_t backup[kBackupPathCapacity];
        const GuardedWriteEnd end = WriteGuarded(
            link, BackupReason::Restore, BackupRule::Required,
            [&](const TouchParam& seen, TouchParam& written) {
                ++judged;
                EXPECT_EQ(0, std::memcmp(seen.bytes, present.bytes, kTouchParamSize));
                written = next;
                return c.decides;
            },
            backup);
        EXPECT_EQ(c.end, end);
        EXPECT_EQ(c.answers ? 1 : 0, judged);
        const bool sent = WasSent(end);
        EXPECT_EQ(sent ? 1 : 0, link.sends);
        if (sent) {
            EXPECT_EQ(0, std::memcmp(link.sent.bytes, next.bytes, kTouchParamSize));
        }

        // A backup exactly when the device may be about to change: what it held, as sent.
        const std::vector<std::wstring> made = NewBackups(L"restore");
        const bool backedUp = sent || end == GuardedWriteEnd::NotSent;
        ASSERT_EQ(backedUp ? 1u : 0u, made.size());
        if (backedUp) {
            EXPECT_EQ(made[0], backup);
            TouchParam kept{};
            ASSERT_EQ(RecordFileStatus::Ok, ReadRecordFile(made[0], kept));
            EXPECT_EQ(0, std::memcmp(kept.bytes, present.bytes, kTouchParamSize));
        }
        RemoveNewBackups();
        MSG msg;
        EXPECT_EQ(c.escape, !!::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            << "Esc stays queued for the program to close on";
    }
}

}  // namespace
