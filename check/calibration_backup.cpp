#include "calibration_backup.h"

#include <windows.h>

#include <cwchar>

#include "device/record_file.h"

namespace {

// The backups' folder, made if missing; empty when the user has no local application data.
std::wstring BackupFolder() {
    wchar_t base[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring folder = base;
    for (const wchar_t* part : {L"\\Zorvane", L"\\Touch Calibration", L"\\Backups"}) {
        folder += part;
        ::CreateDirectoryW(ExtendedLengthPath(folder).c_str(), nullptr);
    }
    return folder;
}

}  // namespace

RecordFileStatus SaveCalibrationBackup(const TouchParam& record, std::wstring& path) {
    const std::wstring folder = BackupFolder();
    path = folder;
    if (folder.empty()) return RecordFileStatus::CannotWrite;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    for (int copy = 1; copy < 100; ++copy) {
        path = folder + L"\\calibration-" + stamp +
               (copy > 1 ? L"-" + std::to_wstring(copy) : std::wstring()) + L".bin";
        const RecordFileStatus status = WriteRecordFile(path, record, false);
        if (status != RecordFileStatus::Exists) return status;
    }
    return RecordFileStatus::Exists;
}
