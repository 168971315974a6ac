// Any process can post the device messages. Thousands of random counts, random records,
// null and wild pointers, interleaved with touches, Retry and OK: the board never
// crashes, takes a record only as the answer to one of its own requests, and after each
// OK the record written (if any) is the last record it took, outside the coefficient
// block and with byte 9 reduced; nothing is written when a gate (three touches, a device
// connected, a record received) is not met.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "board_under_test.h"
#include "framework/win_app.h"
#include "message_box_catcher.h"
#include "sim_fixture.h"

namespace {

constexpr int kEvents = 4000;

class HostileMessagesTest : public SimulatedFrameTest {};

std::string OutsideBlock(const std::string& hex) {
    return hex.substr(0, 2 * kTouchParamBlockOffset) + hex.substr(2 * kTouchParamBlockEnd);
}

TEST_F(HostileMessagesTest, RandomDeviceMessagesNeverCrashOrWriteWhatWasNotReceived) {
    // The frame's own messages are all sent from inside the calls (the count during
    // registration, so the board ignores it) and it never answers a request: every
    // message the board sees comes from this test.
    SetEnv("ZORVANE_SIM_DELIVERY", "sync");
    SetEnv("ZORVANE_SIM_FAULT", "no-record");
    std::mt19937 rng(1214);
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    MessageBoxCatcher boxes;

    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    auto* edge = static_cast<std::uint8_t*>(
        ::VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    ::VirtualProtect(edge + system.dwPageSize, system.dwPageSize, PAGE_NOACCESS, &old);

    int events = 0, boards = 0, writes = 0, refusedGates = 0, refusedTouches = 0, unasked = 0;
    while (events < kEvents) {
        auto board = std::make_unique<BoardUnderTest>();
        AfxGetApp()->m_pMainWnd = board.get();
        ASSERT_TRUE(board->Create());
        board->Resize(1366, 768);
        board->Click(IDC_BOARD_RETRY);
        ++boards;
        // What the test itself has told the board.
        int count = 0;
        int requests = 0;
        bool received = false;
        TouchParam lastReceived{};
        int touches = 0;
        bool closed = false;
        const std::size_t logLinesBefore = LogLines().size();

        while (!closed && events < kEvents) {
            ++events;
            const int kind = static_cast<int>(rng() % 100);
            if (kind < 12) {
                const int pick = static_cast<int>(rng() % 20);
                const auto value = pick == 0   ? 0u
                                   : pick == 1 ? 0xFFFFFFFFu
                                   : pick < 10 ? static_cast<unsigned>(1 + rng() % 3)
                                               : static_cast<unsigned>(rng() & 0x7FFFFFFF) | 1u;
                board->Send(WM_USB_CONNECT, value);
                count = static_cast<int>(value);
                closed = count <= 0;  // the not-connected box, then the board closes
                if (count > 0) ++requests;
            } else if (kind < 30) {
                auto record = std::make_unique<TouchParam>();
                for (std::uint8_t& b : record->bytes) b = static_cast<std::uint8_t>(rng());
                if (chance(70)) {
                    const std::int32_t scale =
                        chance(10) ? 0 : static_cast<std::int32_t>(1 + rng() % 8192);
                    WriteCoefficientBlock(
                        *record, {static_cast<std::int32_t>(rng() % 8000),
                                  static_cast<std::int32_t>(rng() % 200) - 100,
                                  static_cast<std::int32_t>(rng() % 80000) - 40000,
                                  static_cast<std::int32_t>(rng() % 200) - 100,
                                  static_cast<std::int32_t>(rng() % 8000),
                                  static_cast<std::int32_t>(rng() % 80000) - 40000, scale});
                }
                const int pointerKind = static_cast<int>(rng() % 10);
                std::uintptr_t pointer = reinterpret_cast<std::uintptr_t>(record.get());
                if (pointerKind == 0) pointer = 0;
                if (pointerKind == 1) pointer = rng() % 65536;
                if (pointerKind == 2)
                    pointer = static_cast<std::uintptr_t>((std::uint64_t{rng()} << 32) | rng());
                if (pointerKind == 3)
                    pointer =
                        reinterpret_cast<std::uintptr_t>(edge + system.dwPageSize - 1 - rng() % 84);
                board->Send(WM_TOUCH_PARAM, pointer);
                if (pointer == reinterpret_cast<std::uintptr_t>(record.get())) {
                    if (requests == 0) {
                        ++unasked;
                    } else {
                        --requests;
                        received = true;
                        lastReceived = *record;
                        lastReceived.bytes[kTouchParamDeviceValueOffset] %= 10;
                    }
                }
            } else if (kind < 80) {
                const POINT p{static_cast<LONG>(rng() % 1366), static_cast<LONG>(rng() % 768)};
                board->Touch(
                    p, {p.x + static_cast<LONG>(rng() % 5), p.y + static_cast<LONG>(rng() % 5)});
                ++touches;
            } else if (kind < 90) {
                board->Click(IDC_BOARD_RETRY);
                touches = 0;
            } else {
                const bool gateMet = touches >= 3 && count > 0 && received;
                board->Click(IDC_BOARD_OK);
                closed = board->Closed();
                const std::vector<std::string> lines = LogLines();
                const bool wrote = lines.size() > logLinesBefore &&
                                   lines.back().rfind("allfirmWareParamSet", 0) == 0;
                if (!closed) {
                    // Touches the arithmetic refuses: the board asks for them again.
                    ++refusedTouches;
                    EXPECT_TRUE(gateMet) << "event " << events << ": stayed open";
                    EXPECT_FALSE(wrote) << "event " << events;
                    EXPECT_EQ(0, board->m_nPhase);
                    EXPECT_EQ(0, board->m_nTargetIndex);
                    touches = 0;
                } else if (!gateMet) {
                    ++refusedGates;
                    EXPECT_FALSE(wrote) << "event " << events << ": wrote with a gate not met";
                } else if (wrote) {
                    ++writes;
                    const std::string& set = lines[lines.size() - 2];
                    ASSERT_EQ(0u, set.rfind("setAllTouchParam 0 ", 0)) << set;
                    EXPECT_EQ(OutsideBlock(RecordHex(lastReceived)), OutsideBlock(set.substr(19)))
                        << "event " << events;
                }
            }
        }
        EXPECT_TRUE(board->m_nModalResult == IDCANCEL || !closed);
    }
    ::VirtualFree(edge, 0, MEM_RELEASE);
    AfxGetApp()->m_pMainWnd = nullptr;
    RecordProperty("boards", boards);
    RecordProperty("writes", writes);
    // The run must exercise every outcome to mean anything.
    EXPECT_GT(writes, 5);
    EXPECT_GT(refusedGates, 5);
    EXPECT_GT(refusedTouches, 0);
    EXPECT_GT(unasked, 5);
}

}  // namespace
