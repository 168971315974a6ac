#include "backup_list.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "record_file.h"

namespace {

bool Digits(const std::wstring& text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::iswdigit(text[i])) return false;
    }
    return true;
}

void AddBackupsIn(const wchar_t* folder, std::vector<BackupEntry>& entries) {
    const std::wstring base(folder);
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileW(ExtendedLengthPath(base + L"\\calibration-*.bin").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        BackupEntry entry;
        entry.name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !IsBackupName(entry.name, &entry.reason)) {
            continue;
        }
        entry.path = base + L"\\" + entry.name;
        entry.written = (static_cast<ULONGLONG>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                        found.ftLastWriteTime.dwLowDateTime;
        FILETIME local{};
        ::FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
        ::FileTimeToSystemTime(&local, &entry.saved);
        entries.push_back(entry);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// The copy number within one second: calibration-...-HHMMSS-3-board.bin is 3.
int CopyNumber(const std::wstring& name) {
    const std::size_t at = 27;  // after "calibration-YYYYMMDD-HHMMSS"
    if (name.size() > at + 1 && name[at] == L'-' && std::iswdigit(name[at + 1])) {
        return std::stoi(name.substr(at + 1));
    }
    return 1;
}

}  // namespace

bool IsBackupName(const std::wstring& name, BackupReason* reason) {
    const std::wstring prefix = L"calibration-";
    const std::wstring suffix = L".bin";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < 31 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        !Digits(name, 12, 8) || name[20] != L'-' || !Digits(name, 21, 6)) {
        return false;
    }
    std::wstring rest = name.substr(27, name.size() - 27 - suffix.size());
    if (rest.size() > 1 && rest[0] == L'-' && std::iswdigit(rest[1])) {
        std::size_t end = 1;
        while (end < rest.size() && std::iswdigit(rest[end])) ++end;
        rest = rest.substr(end);
    }
    BackupReason found = BackupReason::Unknown;
    if (!rest.empty()) {
        bool known = false;
        for (BackupReason r : {BackupReason::Board, BackupReason::Improve, BackupReason::PutBack,
                               BackupReason::Restore, BackupReason::Undo, BackupReason::Saved}) {
            if (rest == std::wstring(L"-") + BackupTag(r)) {
                found = r;
                known = true;
            }
        }
        if (!known) return false;
    }
    if (reason) *reason = found;
    return true;
}

std::vector<BackupEntry> ListBackups() {
    std::vector<BackupEntry> entries;
    wchar_t folder[kBackupPathCapacity];
    if (MachineBackupFolder(folder)) AddBackupsIn(folder, entries);
    if (AccountBackupFolder(folder)) AddBackupsIn(folder, entries);
    // Newest first: by when each was written, then by its name, copies within a second
    // in the order they were made.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry& a, const BackupEntry& b) {
                         if (a.written != b.written) return a.written > b.written;
                         const int stamp = a.name.compare(0, 27, b.name, 0, 27);
                         if (stamp != 0) return stamp > 0;
                         return CopyNumber(a.name) > CopyNumber(b.name);
                     });
    return entries;
}

const char* DescribeBackupReason(BackupReason reason) {
    switch (reason) {
        case BackupReason::Board: return "before the board's calibration";
        case BackupReason::Improve: return "before the check's improvement";
        case BackupReason::PutBack: return "before a backup was put back";
        case BackupReason::Restore: return "before ZorvaneRecord restore";
        case BackupReason::Undo: return "before ZorvaneRecord undo";
        case BackupReason::Saved: return "saved by ZorvaneRecord backup";
        case BackupReason::Unknown: break;
    }
    return "saved before a calibration";
}

std::string DescribeBackup(const BackupEntry& entry) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const SYSTEMTIME& t = entry.saved;
    char when[64];
    std::snprintf(when, sizeof when, "%s %u %s %04u %02u:%02u:%02u", kDays[t.wDayOfWeek % 7],
                  t.wDay, kMonths[(t.wMonth + 11) % 12], t.wYear, t.wHour, t.wMinute, t.wSecond);
    return std::string(when) + ", " + DescribeBackupReason(entry.reason);
}
