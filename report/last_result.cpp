#include "last_result.h"

#include <windows.h>

#include <sddl.h>

#include "device/backup_store.h"
#include "device/record_file.h"
#include "report_row.h"

namespace report {

namespace {

// Users may read and replace it (another account's too), besides what the folder gives.
constexpr wchar_t kSharedResultAccess[] = L"D:(A;;FRFWSD;;;BU)";
constexpr DWORD kLargestResult = 64 * 1024;

}  // namespace

std::wstring LastResultPath() {
    wchar_t folder[kBackupPathCapacity];
    // The store's making makes the machine's folder, with what every account may do there;
    // a store that cannot be made (a file in its place) leaves the folder above it made, and
    // the result of the run that met it must still be kept.
    MakeMachineBackupFolder(folder);
    if (!MachineFolder(folder)) return L"";
    const DWORD found = ::GetFileAttributesW(folder);
    if (found == INVALID_FILE_ATTRIBUTES || !(found & FILE_ATTRIBUTE_DIRECTORY)) return L"";
    return std::wstring(folder) + L"\\" + kLastResultName;
}

bool SaveLastResult(const std::string& outcomeRow) {
    const std::wstring path = LastResultPath();
    if (path.empty()) return false;
    // Whole or not at all: a detection script may read it at any moment.
    const std::wstring temporary =
        ExtendedLengthPath(path + L"." + std::to_wstring(::GetCurrentProcessId()) + L".tmp");
    SECURITY_ATTRIBUTES shared{sizeof shared, nullptr, FALSE};
    ::ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedResultAccess, SDDL_REVISION_1,
                                                           &shared.lpSecurityDescriptor, nullptr);
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0,
                                      shared.lpSecurityDescriptor ? &shared : nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (shared.lpSecurityDescriptor) ::LocalFree(shared.lpSecurityDescriptor);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string text = kHeader + outcomeRow;
    DWORD written = 0;
    const bool whole =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && ::FlushFileBuffers(file);
    if (::CloseHandle(file) && whole &&
        ::MoveFileExW(temporary.c_str(), ExtendedLengthPath(path).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    ::DeleteFileW(temporary.c_str());
    return false;
}

std::string ReadLastResult() {
    const std::wstring path = LastResultPath();
    if (path.empty()) return "";
    const HANDLE file =
        ::CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text(kLargestResult, '\0');
    DWORD read = 0;
    if (!::ReadFile(file, &text[0], kLargestResult, &read, nullptr)) read = 0;
    ::CloseHandle(file);
    text.resize(read);
    return text;
}

}  // namespace report
