// What the device maker's library exports and sends. Every entry point uses the C calling
// convention (the caller removes the arguments) with 32-bit arguments on the 32-bit build.
#pragma once

#include <windows.h>

#include <type_traits>

#include "runtime_library.h"
#include "touch_param.h"

constexpr const wchar_t kTouchLibraryName[] = L"ZorvaneLib.dll";

// wParam: number of connected touch devices, a signed 32-bit integer.
constexpr UINT WM_USB_CONNECT = WM_USER + 0x103;
// wParam: address of a TouchParam, readable until the handler returns.
constexpr UINT WM_TOUCH_PARAM = WM_USER + 0x102;

using PFN_ZORVANE_UNUSED = int(__cdecl*)();
using PFN_REGISTER_ZORVANE_USB_EVENT = int(__cdecl*)(HWND hWnd);
using PFN_GET_ALL_TOUCH_PARAM = int(__cdecl*)(int nDevice);
using PFN_SET_ALL_TOUCH_PARAM = int(__cdecl*)(int nDevice, TouchParam* pRecord);
using PFN_ALL_FIRMWARE_PARAM_SET = int(__cdecl*)(int nDevice);

// The thirteen exports, in lookup order: X(export name, member suffix, pointer type).
// Only four are called; the board binds all of them as the device maker's tools do.
#define ZORVANE_ENTRY_POINTS(X)                                                         \
    X(getDLLVersion, GetDLLVersion, PFN_ZORVANE_UNUSED)                                 \
    X(registerZorvaneUSBEvent, RegisterZorvaneUSBEvent, PFN_REGISTER_ZORVANE_USB_EVENT) \
    X(getUSBConnectCount, GetUSBConnectCount, PFN_ZORVANE_UNUSED)                       \
    X(getTouchParam, GetTouchParam, PFN_ZORVANE_UNUSED)                                 \
    X(setZorvaneMode, SetZorvaneMode, PFN_ZORVANE_UNUSED)                               \
    X(getAllTouchParam, GetAllTouchParam, PFN_GET_ALL_TOUCH_PARAM)                      \
    X(getDeviceinfo, GetDeviceinfo, PFN_ZORVANE_UNUSED)                                 \
    X(getDeviceinfo2, GetDeviceinfo2, PFN_ZORVANE_UNUSED)                               \
    X(allfirmWareParamSet, AllfirmWareParamSet, PFN_ALL_FIRMWARE_PARAM_SET)             \
    X(setAllTouchParam, SetAllTouchParam, PFN_SET_ALL_TOUCH_PARAM)                      \
    X(getHostConfig, GetHostConfig, PFN_ZORVANE_UNUSED)                                 \
    X(setHostConfig, SetHostConfig, PFN_ZORVANE_UNUSED)                                 \
    X(getSysInfo, GetSysInfo, PFN_ZORVANE_UNUSED)

// A pointer to a function of the C calling convention whose arguments are each 32 bits
// wide on a 32-bit build. Only the 32-bit build can tell conventions apart, and only it
// talks to the real library: a mismatch there would corrupt the stack at the first call.
template <typename Fn>
struct IsDeviceEntryPoint : std::false_type {};
template <typename R, typename... Args>
struct IsDeviceEntryPoint<R(__cdecl*)(Args...)>
    : std::bool_constant<sizeof(void*) != 4 || ((sizeof(Args) == 4) && ...)> {};

#define ZORVANE_CHECK_ENTRY_POINT(exportName, member, type) \
    static_assert(IsDeviceEntryPoint<type>::value,          \
                  #exportName ": not a C-convention entry point with 32-bit arguments");
ZORVANE_ENTRY_POINTS(ZORVANE_CHECK_ENTRY_POINT)

// The thirteen entry points of a loaded library, bound by name: how a program other than
// the board (which keeps them as members of its own) holds them.
struct TouchLibraryEntryPoints {
#define ZORVANE_DECLARE_ENTRY_POINT(exportName, member, type) type pfn##member = nullptr;
    ZORVANE_ENTRY_POINTS(ZORVANE_DECLARE_ENTRY_POINT)
#undef ZORVANE_DECLARE_ENTRY_POINT

    // Looks every name up; a missing export stays null.
    void Bind(HMODULE library) {
#define ZORVANE_BIND_ENTRY_POINT(exportName, member, type) \
    pfn##member = BindEntryPoint<type>(library, #exportName);
        ZORVANE_ENTRY_POINTS(ZORVANE_BIND_ENTRY_POINT)
#undef ZORVANE_BIND_ENTRY_POINT
    }
    // The four that programs call are there.
    bool CanCall() const {
        return pfnRegisterZorvaneUSBEvent && pfnGetAllTouchParam && pfnSetAllTouchParam &&
               pfnAllfirmWareParamSet;
    }
};
