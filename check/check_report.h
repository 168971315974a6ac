// The check's report: one CSV row per target (and per finding of the draw test) appended to a file
// the caller names, with a header when the file is new; UTF-8 with Windows line ends, for a
// spreadsheet or a fleet's log collector. Many kiosks may append to one file on a share at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calibration/calibration.h"

// How long an append waits for another writer (another kiosk, a spreadsheet) to let go.
constexpr unsigned kReportRetryMs = 5000;

// Why a report could never be written at path (a folder, a device's name, a missing drive
// or folder), in a few words; empty when it can be tried.
std::string CheckReportPath(const std::wstring& path);

// False, with nothing half-written, when the file cannot be opened or written within
// kReportRetryMs. The rows go in one write, under a lock every appender takes, so they
// never interleave with another check's and the header is written once.
bool AppendCheckReport(const std::wstring& path, int width, int height,
                       const calibration::Point targets[], const calibration::Point touches[],
                       std::size_t count);

// The draw test's findings, a row each, in the same file and columns: the kind ("break",
// "stuck") in the point's column, where in the touch's; appended as AppendCheckReport does.
// Nothing found: nothing appended, and true.
bool AppendDrawReport(const std::wstring& path, int width, int height,
                      const std::vector<calibration::Point>& breaks,
                      const std::vector<calibration::Point>& stuck);
