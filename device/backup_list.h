// The backups a person can put back: the machine's store, and the account's own folder
// where backups went before there was one store per machine.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backup_store.h"

struct BackupEntry {
    std::wstring path;
    std::wstring name;
    // When it was saved, as a FILETIME's 100-ns ticks in UTC: the time its name gives (a
    // copying tool may reset a file's own times); the file's write time for a name whose
    // time no calendar has.
    ULONGLONG saved = 0;
    SYSTEMTIME savedLocal{};  // the same in local time, for people
    BackupReason reason = BackupReason::Unknown;
    int copy = 1;         // the copy within its second: -2, -3, ... in the name
    ULONGLONG bytes = 0;  // the file's size: a record is kTouchParamSize
    // The record's fingerprint: equal for equal records, and all but always different for
    // different ones. Six hex digits for people.
    std::uint32_t fingerprint = 0;
};

// The backups that hold a record, newest first by the time in their names; names that are
// no backup's are left out. Files with a backup's name that are no record go to notRecords,
// newest first.
std::vector<BackupEntry> ListBackups(std::vector<BackupEntry>* notRecords = nullptr);

// The calibrations among backups (newest first): each record once, as its newest backup.
// Runs that stopped early each leave a backup of the same record.
std::vector<BackupEntry> DistinctRecords(const std::vector<BackupEntry>& backups);

// FNV-1a over the record's bytes.
std::uint32_t RecordFingerprint(const TouchParam& record);
// The fingerprint as people see it and name it: its six low hex digits, "3fa91c".
std::string ShownFingerprint(std::uint32_t fingerprint);

// Whether name is a backup's (ParseBackupName), and which write followed it.
bool IsBackupName(const std::wstring& name, BackupReason* reason = nullptr);
