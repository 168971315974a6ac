#include "runtime_library.h"

#include <cstdlib>

PathBuffer::PathBuffer()
    : m_text(static_cast<wchar_t*>(std::malloc(kLongestPath * sizeof(wchar_t)))) {}

PathBuffer::~PathBuffer() { std::free(m_text); }

DWORD ModuleFolderInto(HMODULE module, wchar_t* folder) {
    const DWORD length = ::GetModuleFileNameW(module, folder, kLongestPath);
    if (length == 0 || length >= kLongestPath) return 0;
    DWORD end = length;
    while (end > 0 && folder[end - 1] != L'\\' && folder[end - 1] != L'/') --end;
    if (end == 0) return 0;
    folder[end - 1] = L'\0';
    return end - 1;
}

bool TrustedLibraryPath(int folder, const wchar_t* fileName, wchar_t* path) {
    const DWORD length =
        folder == 0 ? ModuleFolderInto(nullptr, path) : ::GetSystemDirectoryW(path, kLongestPath);
    const DWORD nameLength = static_cast<DWORD>(::lstrlenW(fileName));
    if (length == 0 || length + 1 + nameLength >= kLongestPath) return false;
    path[length] = L'\\';
    ::lstrcpyW(path + length + 1, fileName);
    return true;
}

bool SystemHasLibrarySearchFlags() {
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    return kernel32 && ::GetProcAddress(kernel32, "AddDllDirectory") != nullptr;
}

HMODULE LoadTrustedLibrary(const wchar_t* fileName, bool searchFlags) {
    if (searchFlags) {
        const HMODULE module = ::LoadLibraryExW(
            fileName, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        // A system without the flags refuses the call itself; anything else is the answer.
        if (module || ::GetLastError() != ERROR_INVALID_PARAMETER) return module;
    }
    PathBuffer path;
    if (!path.Text()) return nullptr;
    // By absolute path: the program's folder first, then the system folder.
    for (int folder = 0; folder < kTrustedFolders; ++folder) {
        if (!TrustedLibraryPath(folder, fileName, path.Text())) continue;
        // The library's own dependencies are then looked for beside it first.
        if (const HMODULE module =
                ::LoadLibraryExW(path.Text(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
            return module;
        }
    }
    return nullptr;
}

HMODULE LoadSystemLibrary(const wchar_t* fileName) {
    PathBuffer path;
    if (!path.Text() || !TrustedLibraryPath(1, fileName, path.Text())) return nullptr;
    // Its own dependencies then come from the system folder too, not the program's.
    return ::LoadLibraryExW(path.Text(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
