// Before Improve writes, the device's record as it delivered it goes to a new file of its
// own: %LOCALAPPDATA%\Zorvane\Touch Calibration\Backups\calibration-YYYYMMDD-HHMMSS.bin,
// which ZorvaneRecord restore puts back.
#pragma once

#include <string>

#include "device/touch_param.h"

// Saves record to a new dated file (never over another; a second one in the same second
// gets -2, -3, ...); path names it, or the folder when none could be made.
RecordFileStatus SaveCalibrationBackup(const TouchParam& record, std::wstring& path);
