// The contract with the device maker's library, stated as literals: the program's header
// and the simulated frame share one list, so a wrong value there would pass every other test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/touch_library.h"
#include "sim_fixture.h"

#if defined(__i386__)
// Calls fn with the arguments pushed as the C convention pushes them and reports in *drift
// how far the stack pointer ends from where a C-convention callee leaves it: 0 when the
// callee leaves its arguments to the caller, +4 per argument when it pops them itself
// (its caller would then pop them a second time). Written out in assembly because a
// compiler may move the stack pointer around any call it writes.
extern "C" int CallMeasuringStack(const void* fn, int count, const std::uint32_t* arguments,
                                  std::int32_t* drift);
asm(R"(
    .text
    .globl _CallMeasuringStack
_CallMeasuringStack:
    push %ebp
    mov %esp, %ebp
    push %esi
    mov 12(%ebp), %ecx
    mov 16(%ebp), %edx
    mov %esp, %esi
1:  test %ecx, %ecx
    jz 2f
    dec %ecx
    push (%edx,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    mov %esp, %ecx
    sub %esi, %ecx
    mov 12(%ebp), %edx
    lea (%ecx,%edx,4), %ecx
    mov 20(%ebp), %edx
    mov %ecx, (%edx)
    mov %esi, %esp
    pop %esi
    pop %ebp
    ret
)");
#endif

namespace {

const std::vector<std::string> kExportNames = {
#include "contract/entry_point_names.inc"
};

TEST(LibraryContract, MessagesAndExportNamesAreTheLibrarysOwn) {
    EXPECT_EQ(0x503u, WM_USB_CONNECT);
    EXPECT_EQ(0x502u, WM_TOUCH_PARAM);

    std::vector<std::string> looked_up;
#define ZORVANE_NAME_OF(exportName, member, type) looked_up.push_back(#exportName);
    ZORVANE_ENTRY_POINTS(ZORVANE_NAME_OF)
#undef ZORVANE_NAME_OF
    EXPECT_EQ(kExportNames, looked_up);
    EXPECT_EQ(std::wstring(L"ZorvaneLib.dll"), kTouchLibraryName);
}

TEST(LibraryContract, RecordIs85BytesWithItsFieldsAtTheDevicesOffsets) {
    EXPECT_EQ(85u, sizeof(TouchParam));
    EXPECT_EQ(85u, kTouchParamSize);
    EXPECT_EQ(9u, kTouchParamDeviceValueOffset);
    EXPECT_EQ(29u, kTouchParamBlockOffset);
    EXPECT_EQ(57u, kTouchParamBlockEnd);

    TouchParam record{};
    WriteCoefficientBlock(record, {0x01020304, 0, 0, 0, 0, 0x0A0B0C0D, 0x11223344});
    const std::uint8_t first[] = {0x04, 0x03, 0x02, 0x01};   // at 29, little-endian
    const std::uint8_t offset[] = {0x0D, 0x0C, 0x0B, 0x0A};  // nMapYOffset at 49
    const std::uint8_t scale[] = {0x44, 0x33, 0x22, 0x11};   // nMapScale at 53
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i], record.bytes[29 + i]) << i;
        EXPECT_EQ(offset[i], record.bytes[49 + i]) << i;
        EXPECT_EQ(scale[i], record.bytes[53 + i]) << i;
    }
    EXPECT_EQ(0, record.bytes[28]);
    EXPECT_EQ(0, record.bytes[57]);
}

TEST(LibraryContract, TheSimulatedFrameExportsEveryName) {
    const HMODULE frame = ::LoadLibraryW(kTouchLibraryName);
    ASSERT_NE(nullptr, frame);
    for (const std::string& name : kExportNames) {
        EXPECT_NE(nullptr, reinterpret_cast<void*>(::GetProcAddress(frame, name.c_str()))) << name;
    }
    ::FreeLibrary(frame);
}

#if defined(__i386__)
// A real 32-bit call through each entry point the programs call, bound as they bind it: a
// library built with another calling convention fails here, before any board corrupts
// its stack. The record also arrives whole through the pointer argument.
class LibraryCallingConvention : public SimulatedFrameTest {};

TEST_F(LibraryCallingConvention, EachCalledEntryPointLeavesTheStackToItsCaller) {
    const HMODULE frame = ::LoadLibraryW(kTouchLibraryName);
    ASSERT_NE(nullptr, frame);
    TouchLibraryEntryPoints entry;
    entry.Bind(frame);
    ASSERT_TRUE(entry.CanCall());
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    TouchParam record = MakeRecord(7, {1006, 19, -44477, -24, 988, -48484, 1000});

    struct Call {
        const char* name;
        const void* fn;
        std::vector<std::uint32_t> arguments;
    };
    const Call calls[] = {
        {"registerZorvaneUSBEvent",
         reinterpret_cast<const void*>(entry.pfnRegisterZorvaneUSBEvent),
         {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window))}},
        {"getAllTouchParam", reinterpret_cast<const void*>(entry.pfnGetAllTouchParam), {0}},
        {"setAllTouchParam",
         reinterpret_cast<const void*>(entry.pfnSetAllTouchParam),
         {0, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&record))}},
        {"allfirmWareParamSet", reinterpret_cast<const void*>(entry.pfnAllfirmWareParamSet), {0}},
    };
    for (const Call& call : calls) {
        std::int32_t drift = -1;
        const int result = CallMeasuringStack(call.fn, static_cast<int>(call.arguments.size()),
                                              call.arguments.data(), &drift);
        EXPECT_EQ(0, drift) << call.name << " popped " << drift << " bytes of its arguments";
        EXPECT_EQ(0, result) << call.name;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.bytes), kTouchParamSize),
              StoredBytes());

    MSG message;
    while (::PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
    }
    ::DestroyWindow(window);
    ::FreeLibrary(frame);
}
#endif

}  // namespace
