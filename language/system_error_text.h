// The system's own words for an error code, in Windows' display language: a program quotes
// them beside its own.
#pragma once

#include <windows.h>

#include <string>

namespace language {

// Without the closing full stop; empty when the system has none. Its inserts (%1, the file
// a load error is about) are filled with insert.
std::wstring SystemErrorText(DWORD error, const std::wstring& insert = L"");

}  // namespace language
