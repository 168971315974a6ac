// How the check names a backup on the screen: when it was saved, in the user's own date and
// time format, before which write, and its record's fingerprint.
#pragma once

#include <string>

#include "device/backup_list.h"

namespace check {

// "19/12/2026 14:26:41, before the board's calibration, 3fa91c" (UTF-8).
std::string BackupCaption(const BackupEntry& entry);

}  // namespace check
