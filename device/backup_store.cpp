#include "backup_store.h"

#include <windows.h>

#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>

#include <cwchar>

#include "runtime_library.h"

namespace {

constexpr wchar_t kMachineSubfolder[] = L"\\Zorvane\\Touch Calibration";
constexpr wchar_t kStoreSubfolder[] = L"\\Backups";

bool Append(wchar_t (&buffer)[kBackupPathCapacity], const wchar_t* text) {
    const std::size_t used = std::wcslen(buffer);
    const std::size_t more = std::wcslen(text);
    if (used + more >= kBackupPathCapacity) return false;
    std::wmemcpy(buffer + used, text, more + 1);
    return true;
}

// The shell and COM libraries, loaded the first time a store's folder is asked for: most
// runs of the board never write, and a start should not pay for them. Kept for the process.
using GetKnownFolderPathFn = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
using TaskMemFreeFn = void(WINAPI*)(LPVOID);
GetKnownFolderPathFn g_getKnownFolderPath = nullptr;
TaskMemFreeFn g_taskMemFree = nullptr;

bool BindShellLibraries() {
    if (g_getKnownFolderPath && g_taskMemFree) return true;
    const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
    const HMODULE com = LoadSystemLibrary(L"ole32.dll");
    g_getKnownFolderPath =
        shell ? BindEntryPoint<GetKnownFolderPathFn>(shell, "SHGetKnownFolderPath") : nullptr;
    g_taskMemFree = com ? BindEntryPoint<TaskMemFreeFn>(com, "CoTaskMemFree") : nullptr;
    return g_getKnownFolderPath && g_taskMemFree;
}

bool KnownFolder(const KNOWNFOLDERID& id, const wchar_t* subfolder,
                 wchar_t (&folder)[kBackupPathCapacity]) {
    folder[0] = L'\0';
    if (!BindShellLibraries()) return false;
    wchar_t* known = nullptr;
    const bool found = SUCCEEDED(g_getKnownFolderPath(id, 0, nullptr, &known)) && known &&
                       Append(folder, known) && Append(folder, kMachineSubfolder) &&
                       Append(folder, subfolder);
    g_taskMemFree(known);
    if (!found) folder[0] = L'\0';
    return found;
}

// The path as the file functions take it: absolute, with the \\?\ prefix that lifts the
// MAX_PATH limit.
bool ExtendedPath(const wchar_t* path, wchar_t (&extended)[kBackupPathCapacity]) {
    wchar_t full[kBackupPathCapacity];
    const DWORD length = ::GetFullPathNameW(path, kBackupPathCapacity, full, nullptr);
    if (length == 0 || length >= kBackupPathCapacity) return false;
    extended[0] = L'\0';
    if (full[0] == L'\\' && full[1] == L'\\') {
        if (full[2] == L'?' || full[2] == L'.') return Append(extended, full);
        return Append(extended, L"\\\\?\\UNC") && Append(extended, full + 1);
    }
    return Append(extended, L"\\\\?\\") && Append(extended, full);
}

// Every account may add a backup and read all of them; what a file's creator may do with
// it, and what SYSTEM and the administrators may, comes from ProgramData as usual.
constexpr wchar_t kSharedStoreAccess[] = L"D:(A;OICI;FRFX;;;BU)(A;;0x2;;;BU)(A;OIIO;FA;;;CO)";

// Makes each missing folder of extended from the root down; the last one shared when asked.
bool MakeFolders(wchar_t (&extended)[kBackupPathCapacity], bool shared) {
    const std::size_t length = std::wcslen(extended);
    for (std::size_t at = 7; at < length; ++at) {  // past \\?\C:\ or \\?\UNC
        if (extended[at] != L'\\') continue;
        extended[at] = L'\0';
        ::CreateDirectoryW(extended, nullptr);
        extended[at] = L'\\';
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (shared) {
        ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            kSharedStoreAccess, SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr);
    }
    ::CreateDirectoryW(extended, attributes.lpSecurityDescriptor ? &attributes : nullptr);
    if (attributes.lpSecurityDescriptor) ::LocalFree(attributes.lpSecurityDescriptor);
    const DWORD found = ::GetFileAttributesW(extended);
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY);
}

// Writes the record to a file of this call's own beside where the backup goes, whole and
// flushed, so that a backup is either all there or not there.
bool WriteTemporary(const TouchParam& record, const wchar_t* temporary) {
    const HANDLE file = ::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = ::WriteFile(file, record.bytes, kTouchParamSize, &written, nullptr) &&
                       written == kTouchParamSize && ::FlushFileBuffers(file);
    ::CloseHandle(file);
    if (!whole) ::DeleteFileW(temporary);
    return whole;
}

// What every backup made in this second is named first: "calibration-YYYYMMDD-HHMMSSZ".
void NameOfSecond(const SYSTEMTIME& now, wchar_t (&second)[40]) {
    ::wsprintfW(second, L"calibration-%04u%02u%02u-%02u%02u%02uZ", now.wYear, now.wMonth, now.wDay,
                now.wHour, now.wMinute, now.wSecond);
}

// The copy number the next backup of this second takes: one past every copy already saved in
// it, whatever it was saved before, so that the names order a second's backups as they were
// made (an undo right after the board's write must take the undo's own backup first).
// extended holds the folder up to extendedFolder; second is NameOfSecond's.
int NextCopyInSecond(wchar_t (&extended)[kBackupPathCapacity], std::size_t extendedFolder,
                     const wchar_t* second) {
    const std::size_t prefix = std::wcslen(second);
    extended[extendedFolder] = L'\0';
    if (!Append(extended, L"\\") || !Append(extended, second) || !Append(extended, L"*.bin")) {
        return 1;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(extended, &found);
    if (search == INVALID_HANDLE_VALUE) return 1;
    int highest = 0;
    do {
        // A short 8.3 name may match the pattern too: only the long name counts.
        if (std::wcsncmp(found.cFileName, second, prefix) != 0) continue;
        const wchar_t* rest = found.cFileName + prefix;
        int copy = 1;
        if (rest[0] == L'-' && rest[1] >= L'0' && rest[1] <= L'9') {
            copy = 0;
            for (const wchar_t* digit = rest + 1; *digit >= L'0' && *digit <= L'9' && copy < 100;
                 ++digit) {
                copy = copy * 10 + (*digit - L'0');
            }
        }
        if (copy > highest) highest = copy;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return highest + 1;
}

bool SaveInFolder(const TouchParam& record, BackupReason reason, const wchar_t* folder, bool shared,
                  wchar_t (&path)[kBackupPathCapacity]) {
    path[0] = L'\0';
    if (!folder || !folder[0] || !Append(path, folder)) return false;
    wchar_t extended[kBackupPathCapacity];
    if (!ExtendedPath(folder, extended) || !MakeFolders(extended, shared)) return false;
    const std::size_t extendedFolder = std::wcslen(extended);

    // USER32's formatting, not the C runtime's: the board stays small.
    wchar_t temporary[kBackupPathCapacity];
    wchar_t unique[48];
    static LONG counter = 0;
    ::wsprintfW(unique, L"\\~backup-%lu-%ld.tmp", ::GetCurrentProcessId(),
                ::InterlockedIncrement(&counter));
    temporary[0] = L'\0';
    if (!Append(temporary, extended) || !Append(temporary, unique) ||
        !WriteTemporary(record, temporary)) {
        return false;
    }

    // UTC, marked Z: a local time repeats an hour when daylight saving ends, and the
    // name's time is what orders the backups.
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    const wchar_t* const tag = BackupTag(reason);
    wchar_t second[40];
    NameOfSecond(now, second);
    for (int copy = NextCopyInSecond(extended, extendedFolder, second); copy < 100; ++copy) {
        wchar_t name[96];
        wchar_t number[8] = L"";
        if (copy > 1) ::wsprintfW(number, L"-%d", copy);
        ::wsprintfW(name, L"\\%s%s%s%s.bin", second, number, tag ? L"-" : L"", tag ? tag : L"");
        extended[extendedFolder] = L'\0';
        if (!Append(extended, name)) break;
        // Without MOVEFILE_REPLACE_EXISTING: a backup already there stays as it is.
        if (::MoveFileExW(temporary, extended, MOVEFILE_WRITE_THROUGH)) return Append(path, name);
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    ::DeleteFileW(temporary);
    return false;
}

}  // namespace

bool MachineFolder(wchar_t (&folder)[kBackupPathCapacity]) {
    return KnownFolder(FOLDERID_ProgramData, L"", folder);
}

bool MachineBackupFolder(wchar_t (&folder)[kBackupPathCapacity]) {
    return KnownFolder(FOLDERID_ProgramData, kStoreSubfolder, folder);
}

bool AccountBackupFolder(wchar_t (&folder)[kBackupPathCapacity]) {
    return KnownFolder(FOLDERID_LocalAppData, kStoreSubfolder, folder);
}

const wchar_t* BackupTag(BackupReason reason) {
    for (const BackupKind& kind : kBackupKinds) {
        if (kind.reason == reason) return kind.tag;
    }
    return nullptr;
}

bool SaveBackup(const TouchParam& record, BackupReason reason, const wchar_t* folder,
                wchar_t (&path)[kBackupPathCapacity]) {
    return SaveInFolder(record, reason, folder, false, path);
}

bool MakeMachineBackupFolder(wchar_t (&folder)[kBackupPathCapacity]) {
    wchar_t extended[kBackupPathCapacity];
    return MachineBackupFolder(folder) && ExtendedPath(folder, extended) &&
           MakeFolders(extended, true);
}

bool SaveMachineBackup(const TouchParam& record, BackupReason reason,
                       wchar_t (&path)[kBackupPathCapacity]) {
    wchar_t folder[kBackupPathCapacity];
    if (!MachineBackupFolder(folder)) {
        path[0] = L'\0';
        return false;
    }
    return SaveInFolder(record, reason, folder, true, path);
}
