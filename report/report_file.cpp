#include "report_file.h"

#include <windows.h>

#include <sddl.h>

#include <cstdio>
#include <cstdlib>

#include "device/record_file.h"
#include "report_row.h"

namespace report {

namespace {

constexpr DWORD kRetryPauseMs = 100;

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool Busy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Users may read and append, besides what the folder gives.
constexpr wchar_t kSharedReportAccess[] = L"D:(A;;0x12008d;;;BU)";

// The whole region every appender locks: far beyond any report's end.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

}  // namespace

PathProblem CheckReportPath(const std::wstring& path) {
    switch (CheckRecordPath(path)) {
        case RecordFileStatus::Ok: break;
        case RecordFileStatus::NotAFile: return PathProblem::NotAFile;
        default: return PathProblem::InvalidName;
    }
    const std::wstring full = ExtendedLengthPath(path);
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathProblem::Folder : PathProblem::None;
    }
    const std::size_t slash = full.find_last_of(L'\\');
    const DWORD folder = slash == std::wstring::npos
                             ? INVALID_FILE_ATTRIBUTES
                             : ::GetFileAttributesW(full.substr(0, slash + 1).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) {
        return PathProblem::NoFolder;
    }
    return PathProblem::None;
}

bool AppendRows(const std::wstring& path, const std::string& rows) {
    if (CheckRecordPath(path) != RecordFileStatus::Ok) return false;
    const ULONGLONG deadline = ::GetTickCount64() + kRetryMs;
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

std::string TimeStamp(std::uint32_t msAgo) {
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

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return ::GetComputerNameW(name, &size) ? Utf8(std::wstring(name, size)) : std::string();
}

std::string AccountName() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
    alignas(TOKEN_USER) BYTE buffer[256];
    DWORD size = 0;
    std::string account;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
        wchar_t name[256], domain[256];
        DWORD nameSize = 256, domainSize = 256;
        SID_NAME_USE use;
        if (::LookupAccountSidW(nullptr, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, name,
                                &nameSize, domain, &domainSize, &use)) {
            account = Utf8(std::wstring(domain) + L"\\" + name);
        }
    }
    ::CloseHandle(token);
    return account;
}

}  // namespace report
