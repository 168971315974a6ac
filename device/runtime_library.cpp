#include "runtime_library.h"

namespace {

std::wstring SystemFolder() {
    const UINT size = ::GetSystemDirectoryW(nullptr, 0);  // counts the terminator
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    folder.resize(::GetSystemDirectoryW(&folder[0], size));
    return folder;
}

}  // namespace

bool SystemHasLibrarySearchFlags() {
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    return kernel32 && ::GetProcAddress(kernel32, "AddDllDirectory") != nullptr;
}

std::wstring ModuleFolder(HMODULE module) {
    // No fixed limit: the program may sit in a folder deeper than MAX_PATH.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(module, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

HMODULE LoadTrustedLibrary(const wchar_t* fileName, bool searchFlags) {
    if (searchFlags) {
        const HMODULE module = ::LoadLibraryExW(
            fileName, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        // A system without the flags refuses the call itself; anything else is the answer.
        if (module || ::GetLastError() != ERROR_INVALID_PARAMETER) return module;
    }
    for (const std::wstring& folder : {ProgramFolder(), SystemFolder()}) {
        if (folder.empty()) continue;
        const std::wstring path = folder + L'\\' + fileName;
        // The library's own dependencies are then looked for beside it first.
        if (const HMODULE module =
                ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
            return module;
        }
    }
    return nullptr;
}
