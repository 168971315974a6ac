#include "runtime_library.h"

std::wstring ModuleFolder(HMODULE module) {
    PathBuffer folder;
    if (!folder.Text()) return {};
    return std::wstring(folder.Text(), ModuleFolderInto(module, folder.Text()));
}
