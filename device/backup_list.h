// The backups a person can put back: the machine's store, and the account's own folder
// where backups went before there was one store per machine.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "backup_store.h"

struct BackupEntry {
    std::wstring path;
    std::wstring name;
    ULONGLONG written = 0;  // when the file was written, as a FILETIME's 100-ns ticks
    SYSTEMTIME saved{};     // the same in local time, for people
    BackupReason reason = BackupReason::Unknown;
    int copy = 1;         // the copy within its second: -2, -3, ... in the name
    ULONGLONG bytes = 0;  // the file's size: a record is kTouchParamSize
};

// What a backup's name says.
struct BackupName {
    BackupReason reason = BackupReason::Unknown;
    int copy = 1;
};
// The most digits of a copy number: the store makes -2 to -99.
constexpr std::size_t kLongestCopyNumber = 2;

// The backups that hold a record, newest first; names that are no backup's are left out.
// Files with a backup's name that are no record go to notRecords, newest first.
std::vector<BackupEntry> ListBackups(std::vector<BackupEntry>* notRecords = nullptr);

// Whether name is a backup's: calibration-YYYYMMDD-HHMMSS[-N][-TAG].bin, nothing more (no
// folder: a name given on a command line can lead nowhere else); what it says, into parsed.
bool ParseBackupName(const std::wstring& name, BackupName* parsed);
bool IsBackupName(const std::wstring& name, BackupReason* reason = nullptr);

// "Mon 14 Dec 2026 19:54:04, before the board's calibration".
std::string DescribeBackup(const BackupEntry& entry);
// "before the board's calibration", ...
const char* DescribeBackupReason(BackupReason reason);
