// Libraries loaded at run time: loaded only from the program's own folder or the system
// folder (never from the current folder or PATH, where anyone can plant a copy under the
// same name), and their entry points bound with their types.
#pragma once

#include <windows.h>

#include <string>

// True when LoadLibraryEx takes the LOAD_LIBRARY_SEARCH_* flags: Windows 8 and later, and
// Windows 7 with the update that added them (which also added AddDllDirectory).
bool SystemHasLibrarySearchFlags();

// Loads fileName (a bare file name) from the program's folder, else from the system
// folder. With searchFlags the system does the search; without them (or when the call
// refuses the flags) each folder is tried by absolute path. Null when neither holds a
// loadable copy.
HMODULE LoadTrustedLibrary(const wchar_t* fileName, bool searchFlags);

// The folder that holds a loaded module (null: the running program), without a trailing
// separator.
std::wstring ModuleFolder(HMODULE module);
inline std::wstring ProgramFolder() { return ModuleFolder(nullptr); }

// The export's address as the given function pointer type; null when it is missing.
template <typename Fn>
Fn BindEntryPoint(HMODULE module, const char* exportName) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, exportName)));
}
