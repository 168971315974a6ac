/*
 * Looks up library and module folder paths in a heap buffer and returns them as strings, empty
 * when there is no memory or no path.
 */
#include "runtime_library.h"

std::wstring ExistingTrustedLibrary(const wchar_t* fileName) {
    PathBuffer path;
    if (!path.Text()) return {};
    for (int folder = 0; folder < kTrustedFolders; ++folder) {
        if (TrustedLibraryPath(folder, fileName, path.Text()) &&
            ::GetFileAttributesW(path.Text()) != INVALID_FILE_ATTRIBUTES) {
            return path.Text();
        }
    }
    return {};
}

std::wstring ModuleFolder(HMODULE module) {
    PathBuffer folder;
    if (!folder.Text()) return {};
    // An unknown folder has length 0, which gives an empty string.
    return std::wstring(folder.Text(), ModuleFolderInto(module, folder.Text()));
}
