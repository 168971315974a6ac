// Backups with dated names, which ZorvaneRecord restore puts back: the check saves the
// device's record to one before Improve writes, and ZorvaneRecord backup before a scripted
// calibration. calibration-YYYYMMDD-HHMMSS.bin, never over another file.
#pragma once

#include <string>

#include "touch_param.h"

// Where backups go unless told otherwise: %LOCALAPPDATA%\Zorvane\Touch Calibration\Backups;
// empty when the user has no local application data.
std::wstring DefaultBackupFolder();

// Saves record to a new dated file in folder, made if missing (a second one in the same
// second gets -2, -3, ...); path names the file, or the folder when none could be made.
RecordFileStatus SaveCalibrationBackup(const TouchParam& record, const std::wstring& folder,
                                       std::wstring& path);
