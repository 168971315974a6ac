#include "backup_words.h"

#include <cstdio>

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
    char fingerprint[16];
    std::snprintf(fingerprint, sizeof fingerprint, ", %06x",
                  static_cast<unsigned>(entry.fingerprint & 0xFFFFFF));
    return std::string(when) + ", " + DescribeBackupReason(entry.reason) + fingerprint;
}
