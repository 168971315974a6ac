// Must not compile for 32-bit x86: an entry point of another calling convention, or one
// with an argument wider than 32 bits, would corrupt the stack at its first call, so the
// entry-point check refuses both. The export scan test compiles this and expects both
// refusals by name.
#include "device/touch_library.h"

ZORVANE_CHECK_ENTRY_POINT(stdcallEntryPoint, Unused, int(__stdcall*)(int))
ZORVANE_CHECK_ENTRY_POINT(wideArgumentEntryPoint, Unused, int(__cdecl*)(long long))
