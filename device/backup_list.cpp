#include "backup_list.h"

#include <algorithm>

#include "record_file.h"

namespace {

// Only 0 to 9 make a name: the C library may count other scripts' digits, and full-width
// ones, as digits, which the store never writes and whose values are not these.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool Digits(const std::wstring& text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The name's time in UTC ticks; false for a time no calendar has. A local time in the hour
// that daylight saving repeats is taken as the rules of today take it.
bool NamedTime(const BackupName& parsed, ULONGLONG& ticks) {
    SYSTEMTIME utc = parsed.time;
    if (!parsed.utc && !::TzSpecificLocalTimeToSystemTime(nullptr, &parsed.time, &utc)) {
        return false;
    }
    FILETIME file{};
    if (!::SystemTimeToFileTime(&utc, &file)) return false;
    ticks = Ticks(file);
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
        BackupName parsed;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !ParseBackupName(entry.name, &parsed)) {
            continue;
        }
        entry.reason = parsed.reason;
        entry.copy = parsed.copy;
        entry.bytes = (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entry.path = base + L"\\" + entry.name;
        if (!NamedTime(parsed, entry.saved)) entry.saved = Ticks(found.ftLastWriteTime);
        FILETIME utc{}, local{};
        utc.dwLowDateTime = static_cast<DWORD>(entry.saved);
        utc.dwHighDateTime = static_cast<DWORD>(entry.saved >> 32);
        ::FileTimeToLocalFileTime(&utc, &local);
        ::FileTimeToSystemTime(&local, &entry.savedLocal);
        TouchParam record{};
        if (entry.bytes == kTouchParamSize &&
            ReadRecordFile(entry.path, record) == RecordFileStatus::Ok) {
            entry.fingerprint = RecordFingerprint(record);
        }
        entries.push_back(entry);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

WORD Number(const std::wstring& text, std::size_t at, std::size_t count) {
    WORD value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        value = static_cast<WORD>(value * 10 + (text[i] - L'0'));
    }
    return value;
}

}  // namespace

bool ParseBackupName(const std::wstring& name, BackupName* parsed) {
    const std::wstring prefix = L"calibration-";
    const std::wstring suffix = L".bin";
    if (name.size() < 31 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        !Digits(name, 12, 8) || name[20] != L'-' || !Digits(name, 21, 6)) {
        return false;
    }
    BackupName found;
    found.time.wYear = Number(name, 12, 4);
    found.time.wMonth = Number(name, 16, 2);
    found.time.wDay = Number(name, 18, 2);
    found.time.wHour = Number(name, 21, 2);
    found.time.wMinute = Number(name, 23, 2);
    found.time.wSecond = Number(name, 25, 2);
    std::size_t at = 27;  // after "calibration-YYYYMMDD-HHMMSS"
    const std::size_t end = name.size() - suffix.size();
    if (at < end && name[at] == L'Z') {
        found.utc = true;
        ++at;
    }
    if (at + 1 < end && name[at] == L'-' && IsDigit(name[at + 1])) {
        // A copy within the same second: -2 up to -99 as the store makes them. More digits
        // than that are no name of the store's, and could not be counted.
        int copy = 0;
        std::size_t digits = 0;
        for (++at; at < end && IsDigit(name[at]); ++at, ++digits) {
            if (digits == kLongestCopyNumber) return false;
            copy = copy * 10 + static_cast<int>(name[at] - L'0');
        }
        found.copy = copy;
    }
    if (at < end) {
        if (name[at] != L'-') return false;
        const std::wstring tag = name.substr(at + 1, end - at - 1);
        bool known = false;
        for (const BackupKind& kind : kBackupKinds) {
            if (tag == kind.tag) {
                found.reason = kind.reason;
                known = true;
            }
        }
        if (!known) return false;
    }
    if (parsed) *parsed = found;
    return true;
}

bool IsBackupName(const std::wstring& name, BackupReason* reason) {
    BackupName parsed;
    if (!ParseBackupName(name, &parsed)) return false;
    if (reason) *reason = parsed.reason;
    return true;
}

std::vector<BackupEntry> ListBackups(std::vector<BackupEntry>* notRecords) {
    std::vector<BackupEntry> entries;
    wchar_t folder[kBackupPathCapacity];
    if (MachineBackupFolder(folder)) AddBackupsIn(folder, entries);
    if (AccountBackupFolder(folder)) AddBackupsIn(folder, entries);
    // Newest first: by when each was saved, copies within a second in the order they were
    // made.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry& a, const BackupEntry& b) {
                         if (a.saved != b.saved) return a.saved > b.saved;
                         return a.copy > b.copy;
                     });
    // A file of another size holds no record: offered, it would stand in the way of every
    // undo until someone deleted it.
    const auto records = std::stable_partition(
        entries.begin(), entries.end(),
        [](const BackupEntry& entry) { return entry.bytes == kTouchParamSize; });
    if (notRecords) notRecords->assign(records, entries.end());
    entries.erase(records, entries.end());
    return entries;
}

std::vector<BackupEntry> DistinctRecords(const std::vector<BackupEntry>& backups) {
    std::vector<BackupEntry> distinct;
    for (const BackupEntry& entry : backups) {
        bool same = false;
        for (const BackupEntry& newer : distinct) {
            if (newer.fingerprint != entry.fingerprint) continue;
            // Equal fingerprints are checked byte for byte: a fingerprint may collide.
            TouchParam a{}, b{};
            same = ReadRecordFile(newer.path, a) == RecordFileStatus::Ok &&
                   ReadRecordFile(entry.path, b) == RecordFileStatus::Ok && SameRecord(a, b);
            if (same) break;
        }
        if (!same) distinct.push_back(entry);
    }
    return distinct;
}

std::uint32_t RecordFingerprint(const TouchParam& record) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : record.bytes) {
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}
