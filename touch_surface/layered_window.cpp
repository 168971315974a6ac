/*
 * Makes a window translucent in two steps that stand or fall together: the layered style goes on,
 * then the alpha is set through the function the caller passes in, and the style comes off again
 * if that fails.
 */
#include "layered_window.h"

#include "device/runtime_library.h"

namespace {

void SetLayeredStyle(HWND window, bool layered) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    // Changes this one bit and keeps the window's other extended styles.
    const DWORD wanted = layered ? style | WS_EX_LAYERED : style & ~DWORD{WS_EX_LAYERED};
    if (wanted != style) ::SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
}

}  // namespace

PFN_SET_LAYERED_WINDOW_ATTRIBUTES FindSetLayeredWindowAttributes() {
    // Every window program has USER32 loaded already; looking it up loads nothing new.
    const HMODULE user32 = ::GetModuleHandleW(L"USER32.dll");
    if (!user32) return nullptr;
    return BindEntryPoint<PFN_SET_LAYERED_WINDOW_ATTRIBUTES>(user32, "SetLayeredWindowAttributes");
}

bool MakeWindowTranslucent(HWND window, BYTE alpha,
                           PFN_SET_LAYERED_WINDOW_ATTRIBUTES setLayeredWindowAttributes) {
    if (!setLayeredWindowAttributes) return false;
    // The style must come first: SetLayeredWindowAttributes fails on a window that is not layered.
    SetLayeredStyle(window, true);
    if (setLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA)) return true;
    SetLayeredStyle(window, false);
    return false;
}
