// Appending rows to a report: a CSV file the caller names, with the header when the file
// holds no row yet; UTF-8 with Windows line ends. Many kiosks may append to one file on a share at
// once.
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
    Utf16,        // a file of UTF-16 text (PowerShell's Out-File), which UTF-8 rows would spoil
};
PathProblem CheckReportPath(const std::wstring& path);

enum class AppendProblem {
    None,
    NotWritten,  // not opened or not written within kRetryMs
    Utf16,       // the file is UTF-16 text, which rows in UTF-8 would spoil: nothing written
};

// False, with nothing half-written, when the rows could not be appended; problem, when
// given, says why. The rows go in one write, under a lock every appender takes, so they
// never interleave with another program's and the header is written once: to a new file
// (after the byte-order mark) and to one that holds no row yet (made by hand: empty, a
// byte-order mark, blank lines). A file whose last line has no end gets one first.
bool AppendRows(const std::wstring& path, const std::string& rows,
                AppendProblem* problem = nullptr);

// Replaces the file at path with text, whole or not at all (a reader may read it at any
// moment); access: who else may do what with a new one (SDDL), null for the folder's.
bool ReplaceWholeFile(const std::wstring& path, const std::string& text,
                      const wchar_t* access = nullptr);

// A file of a few lines (64 KiB at most), as it is; empty when there is none.
std::string ReadSmallFile(const std::wstring& path);

// ISO 8601 with the offset from UTC, so rows from kiosks in other time zones can be ordered:
// 2026-12-14T19:54:04+01:00; msAgo before now.
std::string TimeStamp(std::uint32_t msAgo = 0);
std::string ComputerName();
// The account the program runs under, DOMAIN\name.
std::string AccountName();

}  // namespace report
