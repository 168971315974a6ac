// The system's own words for an error code, in Windows' display language: a program quotes
// them beside its own.
#pragma once

#include <windows.h>

#include <string>

namespace language {

// Without the closing full stop; empty when the system has none.
std::wstring SystemErrorText(DWORD error);

}  // namespace language
