// What the touch surfaces tell Windows' tablet support when it asks which of its gestures
// they want (WM_TABLET_QUERYSYSTEMGESTURESTATUS, from tpcshrd.h, which MinGW lacks): none.
// Press and hold would become a right click after a wait, a flick a scroll or a key, and the
// feedback rings would cover the targets; every touch is to be the touch it is.
#pragma once

namespace tablet_gestures {

constexpr unsigned kQuerySystemGestureStatus = 0x02C0 + 12;

constexpr unsigned long kDisablePressAndHold = 0x00000001;
constexpr unsigned long kDisablePenTapFeedback = 0x00000008;
constexpr unsigned long kDisablePenBarrelFeedback = 0x00000010;
constexpr unsigned long kDisableTouchSwitch = 0x00008000;
constexpr unsigned long kDisableFlicks = 0x00010000;
constexpr unsigned long kDisableSmoothScrolling = 0x00080000;
constexpr unsigned long kDisableFlickFallbackKeys = 0x00100000;

constexpr unsigned long kNone = kDisablePressAndHold | kDisablePenTapFeedback |
                                kDisablePenBarrelFeedback | kDisableTouchSwitch | kDisableFlicks |
                                kDisableSmoothScrolling | kDisableFlickFallbackKeys;

}  // namespace tablet_gestures
