// What the device maker's library exports and sends. Every entry point uses the C calling
// convention (the caller removes the arguments) with 32-bit arguments on the 32-bit build.
#pragma once

#include <windows.h>

#include "touch_param.h"

constexpr const char kTouchLibraryName[] = "ZorvaneLib.dll";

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
#define ZORVANE_ENTRY_POINTS(X)                                               \
    X(getDLLVersion, GetDLLVersion, PFN_ZORVANE_UNUSED)                       \
    X(registerZorvaneUSBEvent, RegisterZorvaneUSBEvent, PFN_REGISTER_ZORVANE_USB_EVENT) \
    X(getUSBConnectCount, GetUSBConnectCount, PFN_ZORVANE_UNUSED)             \
    X(getTouchParam, GetTouchParam, PFN_ZORVANE_UNUSED)                       \
    X(setZorvaneMode, SetZorvaneMode, PFN_ZORVANE_UNUSED)                     \
    X(getAllTouchParam, GetAllTouchParam, PFN_GET_ALL_TOUCH_PARAM)            \
    X(getDeviceinfo, GetDeviceinfo, PFN_ZORVANE_UNUSED)                       \
    X(getDeviceinfo2, GetDeviceinfo2, PFN_ZORVANE_UNUSED)                     \
    X(allfirmWareParamSet, AllfirmWareParamSet, PFN_ALL_FIRMWARE_PARAM_SET)   \
    X(setAllTouchParam, SetAllTouchParam, PFN_SET_ALL_TOUCH_PARAM)            \
    X(getHostConfig, GetHostConfig, PFN_ZORVANE_UNUSED)                       \
    X(setHostConfig, SetHostConfig, PFN_ZORVANE_UNUSED)                       \
    X(getSysInfo, GetSysInfo, PFN_ZORVANE_UNUSED)
