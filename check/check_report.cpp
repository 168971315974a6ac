#include "check_report.h"

#include <windows.h>

#include <sddl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "device/record_file.h"

namespace {

constexpr const char kHeader[] =
    "time,computer,screen,point,target x,target y,touch x,touch y,dx,dy,distance px,kind,x,y,"
    "held s,cells drawn,cells,breaks,stuck,strips\r\n";
constexpr DWORD kRetryPauseMs = 100;

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return ::GetComputerNameW(name, &size) ? Utf8(std::wstring(name, size)) : std::string();
}

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// ISO 8601 with the offset from UTC, so rows from kiosks in other time zones can be ordered:
// 2026-12-14T19:54:04+01:00. msAgo before now.
std::string TimeStamp(std::uint32_t msAgo = 0) {
    FILETIME utc{}, local{};
    ::GetSystemTimeAsFileTime(&utc);
    const ULONGLONG then = Ticks(utc) - static_cast<ULONGLONG>(msAgo) * 10000;
    utc.dwLowDateTime = static_cast<DWORD>(then);
    utc.dwHighDateTime = static_cast<DWORD>(then >> 32);
    ::FileTimeToLocalFileTime(&utc, &local);
    SYSTEMTIME now{};
    ::FileTimeToSystemTime(&local, &now);
    const long long minutes =
        (static_cast<long long>(Ticks(local)) - static_cast<long long>(Ticks(utc))) / 600000000LL;
    const long long offset = std::llabs(minutes);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02uT%02u:%02u:%02u%c%02lld:%02lld", now.wYear,
                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                  minutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return stamp;
}

bool Busy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Users may read and append, besides what the folder gives.
constexpr wchar_t kSharedReportAccess[] = L"D:(A;;0x12008d;;;BU)";

// The whole region every appender locks: far beyond any report's end.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

// The rows in one write, under the lock, with the header first in a new file.
bool AppendRows(const std::wstring& path, const std::string& rows) {
    if (CheckRecordPath(path) != RecordFileStatus::Ok) return false;
    const ULONGLONG deadline = ::GetTickCount64() + kReportRetryMs;
    const auto waitAgain = [deadline] {
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(kRetryPauseMs);
        return true;
    };
    // A new report is one every account may append to: kiosks check under their own.
    SECURITY_ATTRIBUTES shared{sizeof shared, nullptr, FALSE};
    ::ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedReportAccess, SDDL_REVISION_1,
                                                           &shared.lpSecurityDescriptor, nullptr);
    HANDLE file = INVALID_HANDLE_VALUE;
    for (;;) {
        file = ::CreateFileW(ExtendedLengthPath(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE,
                             shared.lpSecurityDescriptor ? &shared : nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || !Busy(::GetLastError()) || !waitAgain()) break;
    }
    if (shared.lpSecurityDescriptor) ::LocalFree(shared.lpSecurityDescriptor);
    if (file == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED lockAt{};
    lockAt.OffsetHigh = kLockOffsetHigh;
    bool locked = false;
    for (;;) {
        locked = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                              &lockAt);
        if (locked || !Busy(::GetLastError()) || !waitAgain()) break;
    }
    bool complete = false;
    if (locked) {
        LARGE_INTEGER size{};
        const std::string text =
            (::GetFileSizeEx(file, &size) && size.QuadPart == 0 ? kHeader : "") + rows;
        DWORD written = 0;
        complete =
            ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
        ::UnlockFileEx(file, 0, 1, 0, &lockAt);
    }
    return ::CloseHandle(file) && complete;
}

}  // namespace

std::string CheckReportPath(const std::wstring& path) {
    const RecordFileStatus name = CheckRecordPath(path);
    if (name != RecordFileStatus::Ok) return DescribeRecordFileStatus(name);
    const std::wstring full = ExtendedLengthPath(path);
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? "a folder, not a file" : "";
    }
    const std::size_t slash = full.find_last_of(L'\\');
    const DWORD folder = slash == std::wstring::npos
                             ? INVALID_FILE_ATTRIBUTES
                             : ::GetFileAttributesW(full.substr(0, slash + 1).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) {
        return "its folder does not exist";
    }
    return "";
}

bool AppendCheckReport(const std::wstring& path, int width, int height,
                       const calibration::Point targets[], const calibration::Point touches[],
                       std::size_t count) {
    std::string rows;
    const std::string stamp = TimeStamp();
    const std::string computer = ComputerName();
    for (std::size_t i = 0; i < count; ++i) {
        const int dx = touches[i].x - targets[i].x, dy = touches[i].y - targets[i].y;
        char row[256];
        std::snprintf(row, sizeof row, "%s,%s,%dx%d,%u,%d,%d,%d,%d,%d,%d,%.1f,target,,,,,,,,\r\n",
                      stamp.c_str(), computer.c_str(), width, height, static_cast<unsigned>(i + 1),
                      targets[i].x, targets[i].y, touches[i].x, touches[i].y, dx, dy,
                      std::hypot(dx, dy));
        rows += row;
    }
    return AppendRows(path, rows);
}

bool AppendDrawReport(const std::wstring& path, int width, int height,
                      const draw_test::DrawAnalysis& analysis, std::uint32_t nowMs) {
    std::string rows;
    const std::string computer = ComputerName();
    const auto add = [&](std::uint32_t ms, const char* kind, const std::string& place,
                         const std::string& rest) {
        char row[256];
        std::snprintf(row, sizeof row, "%s,%s,%dx%d,,,,,,,,,%s,%s,%s\r\n",
                      TimeStamp(nowMs - ms).c_str(), computer.c_str(), width, height, kind,
                      place.c_str(), rest.c_str());
        rows += row;
    };
    const auto place = [](long x, long y) { return std::to_string(x) + "," + std::to_string(y); };
    const std::vector<draw_test::Strip> strips = analysis.Strips();
    char summary[120];
    std::snprintf(summary, sizeof summary, ",%d,%d,%u,%u,%u", analysis.CoveredCells(),
                  draw_test::kGridCells * draw_test::kGridCells,
                  static_cast<unsigned>(analysis.Breaks().size()),
                  static_cast<unsigned>(analysis.StuckTouches().size()),
                  static_cast<unsigned>(strips.size()));
    add(nowMs, "summary", ",", summary);
    for (const draw_test::Break& b : analysis.Breaks()) {
        add(b.ms, "break", place(b.at.x, b.at.y), ",,,,,");
    }
    for (const draw_test::Stuck& s : analysis.StuckTouches()) {
        char held[40];
        std::snprintf(held, sizeof held, "%.1f,,,,,", s.heldMs / 1000.0);
        add(s.sinceMs, "stuck", place(s.at.x, s.at.y), held);
    }
    for (const draw_test::Strip& s : strips) {
        add(nowMs, "cluster", s.vertical ? std::to_string(s.at) + "," : "," + std::to_string(s.at),
            ",,,,,");
    }
    return AppendRows(path, rows);
}
