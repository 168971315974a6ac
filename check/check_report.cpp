#include "check_report.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "device/record_file.h"

namespace {

constexpr const char kHeader[] =
    "time,computer,screen,point,target x,target y,touch x,touch y,dx,dy,distance px\r\n";

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return ::GetComputerNameW(name, &size) ? Utf8(std::wstring(name, size)) : std::string();
}

}  // namespace

bool AppendCheckReport(const std::wstring& path, int width, int height,
                       const calibration::Point targets[], const calibration::Point touches[],
                       std::size_t count) {
    if (CheckRecordPath(path) != RecordFileStatus::Ok) return false;
    const HANDLE file =
        ::CreateFileW(ExtendedLengthPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    std::string text = ::GetFileSizeEx(file, &size) && size.QuadPart == 0 ? kHeader : "";
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    const std::string computer = ComputerName();
    for (std::size_t i = 0; i < count; ++i) {
        const int dx = touches[i].x - targets[i].x, dy = touches[i].y - targets[i].y;
        char row[256];
        std::snprintf(row, sizeof row, "%s,%s,%dx%d,%u,%d,%d,%d,%d,%d,%d,%.1f\r\n", stamp,
                      computer.c_str(), width, height, static_cast<unsigned>(i + 1), targets[i].x,
                      targets[i].y, touches[i].x, touches[i].y, dx, dy, std::hypot(dx, dy));
        text += row;
    }
    DWORD written = 0;
    const bool complete =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size();
    return ::CloseHandle(file) && complete;
}
