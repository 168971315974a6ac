// The check's report: one CSV row per target appended to a file the caller names, with a
// header when the file is new; UTF-8 with Windows line ends, for a spreadsheet or a fleet's
// log collector.
#pragma once

#include <cstddef>
#include <string>

#include "calibration/calibration.h"

// False, with nothing half-written, when the file cannot be opened or written.
bool AppendCheckReport(const std::wstring& path, int width, int height,
                       const calibration::Point targets[], const calibration::Point touches[],
                       std::size_t count);
