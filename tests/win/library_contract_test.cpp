// The contract with the device maker's library, stated as literals: the program's header
// and the simulated frame share one list, so a wrong value there would pass every other test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/touch_library.h"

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

}  // namespace
