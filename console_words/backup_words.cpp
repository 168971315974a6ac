#include "backup_words.h"

#include <cstdio>

#include "device/backup_store.h"
#include "device/record_file.h"
#include "language/system_error_text.h"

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
    const SYSTEMTIME& t = entry.savedLocal;
    char when[64];
    std::snprintf(when, sizeof when, "%s %u %s %04u %02u:%02u:%02u", kDays[t.wDayOfWeek % 7],
                  t.wDay, kMonths[(t.wMonth + 11) % 12], t.wYear, t.wHour, t.wMinute, t.wSecond);
    return std::string(when) + ", " + DescribeBackupReason(entry.reason) + ", " +
           ShownFingerprint(entry.fingerprint);
}

std::string DescribeStoreFailure(unsigned long error) {
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
        unsigned long long needed = 0, free = 0;
        if (!MachineStoreRoom(needed, free)) return "the disk is full";
        return "the disk is full: a backup takes up to " + std::to_string(needed) + " bytes, " +
               std::to_string(free) + " are free";
    }
    if (error == ERROR_DIRECTORY) return "a file stands where its folder should be";
    const std::string system = Utf8(language::SystemErrorText(error));
    return system.empty() ? "error " + std::to_string(error) : system;
}
