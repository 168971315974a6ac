// Appending rows to a report: a CSV file the caller names, with the header when the file is
// new; UTF-8 with Windows line ends. Many kiosks may append to one file on a share at once.
#pragma once

#include <cstdint>
#include <string>

namespace report {

// How long an append waits for another writer (another kiosk, a spreadsheet) to let go.
constexpr unsigned kRetryMs = 5000;

// Why a report could never be written at a path.
enum class PathProblem {
    None,         // it can be tried
    InvalidName,  // a name Windows cannot store
    NotAFile,     // a device's name: NUL, CON, ...
    Folder,       // a folder, not a file
    NoFolder,     // its drive or folder does not exist
};
PathProblem CheckReportPath(const std::wstring& path);

// False, with nothing half-written, when the file cannot be opened or written within
// kRetryMs. The rows go in one write, under a lock every appender takes, so they never
// interleave with another program's and the header is written once.
bool AppendRows(const std::wstring& path, const std::string& rows);

// ISO 8601 with the offset from UTC, so rows from kiosks in other time zones can be ordered:
// 2026-12-14T19:54:04+01:00; msAgo before now.
std::string TimeStamp(std::uint32_t msAgo = 0);
std::string ComputerName();
// The account the program runs under, DOMAIN\name.
std::string AccountName();

}  // namespace report
