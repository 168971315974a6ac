// Waiting for the device library's answers. Only its two notifications to the waiting
// window are taken from the queue (what it sends from its own threads arrives all the
// same), so a touch or click made meanwhile stays queued for the program's own loop; and
// repaints, so a window uncovered meanwhile does not stay blank.
#pragma once

#include <windows.h>

#include "touch_library.h"

// WM_POINTERDOWN, which Windows 8 and later send a touch as before any mouse message.
constexpr UINT kPointerDown = 0x0246;

// Whether the person asked to stop during a wait: Esc waits in the queue, first of the
// keys, or a press on cancel (a window's Exit button; null: none) does, as a touch on a
// kiosk without a keyboard. A program asks before it sends a write, which either then
// cancels; the key or the press stays queued for the program to close on.
inline bool CancelQueued(HWND cancel) {
    MSG msg;
    if (::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
        msg.wParam == VK_ESCAPE) {
        return true;
    }
    return cancel && (::PeekMessageW(&msg, cancel, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE) ||
                      ::PeekMessageW(&msg, cancel, kPointerDown, kPointerDown, PM_NOREMOVE));
}

// How long a device is given to answer a request.
constexpr DWORD kDeviceAnswerTimeoutMs = 5000;

// Handles the library's notifications to window until done() holds (true) or timeoutMs
// have passed (false).
template <typename Done>
bool WaitForDeviceMessages(HWND window, DWORD timeoutMs, Done done) {
    static_assert(WM_TOUCH_PARAM + 1 == WM_USB_CONNECT, "one range of messages");
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, window, WM_TOUCH_PARAM, WM_USB_CONNECT, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        // One repaint a pass: a window that never validates cannot hold the wait past its end.
        if (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        if (done()) return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                    QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT);
    }
}
