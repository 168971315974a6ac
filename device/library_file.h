// Whether a file is a device library this program could load, judged from its headers
// alone: an installer names one before any program runs, and must not run the maker's code
// to judge it.
#pragma once

#include <string>

enum class LibraryFile {
    Usable,       // a DLL for this program's width (32-bit as shipped)
    NotAbsolute,  // a relative path, which would be looked for who knows where
    NotFound,
    Folder,
    NotALibrary,  // no DLL at all: a program, text, damaged
    OtherWidth,   // a DLL of the other width
};

LibraryFile CheckLibraryFile(const std::wstring& path);
