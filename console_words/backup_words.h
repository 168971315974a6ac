// A backup as the console lists it. The dates are English and fixed: scripts read them.
#pragma once

#include <string>

#include "device/backup_list.h"

// "Mon 14 Dec 2026 19:54:04, before the board's calibration, 3fa91c".
std::string DescribeBackup(const BackupEntry& entry);
// "before the board's calibration", ...
const char* DescribeBackupReason(BackupReason reason);
// Why a backup could not be saved, from the error the store gave: "the disk is full: a backup
// takes up to 4096 bytes, 1024 are free", "a file stands where its folder should be", else
// the system's own words.
std::string DescribeStoreFailure(unsigned long error);
