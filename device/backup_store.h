// The machine's store of calibrations that a write replaced. Every program saves the record
// it is about to replace here before it writes the device, so that any account on the
// machine can put it back. A file here is never overwritten, and no program deletes one.
// Written without C++ strings or exceptions: the board links it.
#pragma once

#include <cstddef>

#include "touch_param.h"

// Which write followed a backup: the last part of its file name.
enum class BackupReason {
    Board,    // the board's calibration
    Improve,  // the check's improvement
    PutBack,  // a backup put back (the check's Put back, ZorvaneRecord putback)
    Restore,  // ZorvaneRecord restore
    Undo,     // ZorvaneRecord undo
    Saved,    // none: saved by ZorvaneRecord backup
    Unknown,  // a backup named before the reason was part of the name
};

// Room for a backup's path, its folder's included. ProgramData lies near a drive's root.
constexpr std::size_t kBackupPathCapacity = 1024;

// %ProgramData%\Zorvane\Touch Calibration: the machine's folder, which holds its store,
// report and last result. From the known-folder API; not made here.
bool MachineFolder(wchar_t (&folder)[kBackupPathCapacity]);
// %ProgramData%\Zorvane\Touch Calibration\Backups.
bool MachineBackupFolder(wchar_t (&folder)[kBackupPathCapacity]);
// Where backups went before there was one store per machine: the account's own
// %LOCALAPPDATA%\Zorvane\Touch Calibration\Backups. Only read.
bool AccountBackupFolder(wchar_t (&folder)[kBackupPathCapacity]);

// Every kind of backup in one place, with the tag its file name ends in.
struct BackupKind {
    BackupReason reason;
    const wchar_t* tag;
};
constexpr BackupKind kBackupKinds[] = {
    {BackupReason::Board, L"board"},     {BackupReason::Improve, L"improve"},
    {BackupReason::PutBack, L"putback"}, {BackupReason::Restore, L"restore"},
    {BackupReason::Undo, L"undo"},       {BackupReason::Saved, L"saved"},
};

// "board", "improve", ...: the name's last part; null for Unknown.
const wchar_t* BackupTag(BackupReason reason);

// Saves record, as the device delivered it, to a new file in folder (made if missing):
// calibration-YYYYMMDD-HHMMSSZ-TAG.bin in UTC; a later one in the same second, whatever its
// tag, -2, -3, ... before the tag, so the names order the backups as they were made. (Names before
// the Z were in local time.) The machine's store is made so that every account can add to it and
// read it. path gets the file's path, or the folder's when nothing was saved.
bool SaveBackup(const TouchParam& record, BackupReason reason, const wchar_t* folder,
                wchar_t (&path)[kBackupPathCapacity]);
// Makes the machine's store if it is missing, so that every account can add to it and read
// it, and gives its folder; false when it cannot be made.
bool MakeMachineBackupFolder(wchar_t (&folder)[kBackupPathCapacity]);
// The same, into the machine's store.
bool SaveMachineBackup(const TouchParam& record, BackupReason reason,
                       wchar_t (&path)[kBackupPathCapacity]);
