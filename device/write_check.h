// A write the device did not keep must never pass for one: after writing, the record is
// read back until its calibration is the one written. The board and ZorvaneRecord both
// check their writes this way.
#pragma once

#include <windows.h>

#include "device_wait.h"
#include "touch_param.h"

// A device may take a moment to apply a record: it is asked again for this long. Each
// answer is awaited as long as any other (kDeviceAnswerTimeoutMs): a frame slow enough
// to answer the fetch before a write is never judged by a shorter wait after it.
constexpr DWORD kWriteCheckTimeoutMs = 3000;
constexpr DWORD kWriteCheckPauseMs = 250;

enum class WriteCheck {
    Kept,
    NotKept,   // the device answered with the calibration it held before, each time
    Replaced,  // it answered last with a calibration neither written nor held before:
               // another program wrote meanwhile
    NoAnswer,  // the device did not send its record back
};

// fetch(TouchParam&, DWORD timeoutMs) asks the device for its record and waits for it that
// long at most (false: no answer); window receives the device's notifications between the
// tries. No try starts after kWriteCheckTimeoutMs; the last is given its whole answer
// time. replaced: the record the device held before the write.
template <typename Fetch>
WriteCheck CheckWriteKept(HWND window, const TouchParam& replaced, const TouchParam& written,
                          Fetch fetch) {
    const ULONGLONG deadline = ::GetTickCount64() + kWriteCheckTimeoutMs;
    bool answered = false;
    TouchParam last{};
    for (;;) {
        TouchParam now{};
        if (fetch(now, kDeviceAnswerTimeoutMs)) {
            if (SameBlock(now, written)) return WriteCheck::Kept;
            answered = true;
            last = now;
        }
        if (::GetTickCount64() + kWriteCheckPauseMs >= deadline) {
            if (!answered) return WriteCheck::NoAnswer;
            return SameBlock(last, replaced) ? WriteCheck::NotKept : WriteCheck::Replaced;
        }
        WaitForDeviceMessages(window, kWriteCheckPauseMs, [] { return false; });
    }
}
