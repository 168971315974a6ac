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

// Loads one of Windows' own libraries (shell32.dll, say) by its absolute path in the system
// folder, for a program that needs it only now and then rather than at every start. Null
// when it does not load.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// Room for any path Windows can hold: 32,767 characters and the terminator.
constexpr DWORD kLongestPath = 32768;

// The folders a library is loaded from, in order: 0 the program's, 1 the system folder.
constexpr int kTrustedFolders = 2;
// The path of fileName in trusted folder 0 or 1, into a buffer of kLongestPath characters;
// false when it cannot be made.
bool TrustedLibraryPath(int folder, const wchar_t* fileName, wchar_t* path);

// The first trusted folder's copy of fileName that exists, whether or not it loads; empty
// when there is none (module_folder.cpp). Tells "not there" from "there but unusable".
std::wstring ExistingTrustedLibrary(const wchar_t* fileName);

// A buffer of kLongestPath characters, too large for the stack, freed at scope end; its
// text is null when there was no memory. Plain allocation: the board links no C++
// exception machinery, and without memory a path is simply not found.
class PathBuffer {
public:
    PathBuffer();
    ~PathBuffer();
    PathBuffer(const PathBuffer&) = delete;
    PathBuffer& operator=(const PathBuffer&) = delete;
    wchar_t* Text() const { return m_text; }

private:
    wchar_t* m_text;
};

// The folder that holds a loaded module (null: the running program), without a trailing
// separator, into a PathBuffer's text; its length, 0 when unknown.
DWORD ModuleFolderInto(HMODULE module, wchar_t* folder);

// The same as a string (module_folder.cpp: kept apart, so the board links no strings).
std::wstring ModuleFolder(HMODULE module);
inline std::wstring ProgramFolder() { return ModuleFolder(nullptr); }

// The export's address as the given function pointer type; null when it is missing.
template <typename Fn>
Fn BindEntryPoint(HMODULE module, const char* exportName) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, exportName)));
}
