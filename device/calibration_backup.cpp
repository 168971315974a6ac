/*
 * Saves a record under a name dated in local time, making the folder on demand and trying numbered
 * names until one is free.
 */
#include "calibration_backup.h"

#include <windows.h>

#include <cwchar>

#include "record_file.h"

std::wstring DefaultBackupFolder() {
    wchar_t base[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
    // A value that does not fit returns the size it needs, so a length of MAX_PATH or more means
    // base holds no usable path.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(base) + L"\\Zorvane\\Touch Calibration\\Backups";
}

RecordFileStatus SaveCalibrationBackup(const TouchParam& record, const std::wstring& folder,
                                       std::wstring& path) {
    path = folder;
    if (folder.empty()) return RecordFileStatus::CannotWrite;
    // Each missing folder on the way, from the root down.
    const std::wstring full = ExtendedLengthPath(folder);
    for (std::size_t at = full.find(L'\\', 7); at != std::wstring::npos;
         at = full.find(L'\\', at + 1)) {
        ::CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
    }
    ::CreateDirectoryW(full.c_str(), nullptr);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    for (int copy = 1; copy < 100; ++copy) {
        path = folder + L"\\calibration-" + stamp +
               (copy > 1 ? L"-" + std::to_wstring(copy) : std::wstring()) + L".bin";
        const RecordFileStatus status = WriteRecordFile(path, record, false);
        // Only a taken name moves on to the next number; success or another failure ends the
        // search at once.
        if (status != RecordFileStatus::Exists) return status;
    }
    return RecordFileStatus::Exists;
}
