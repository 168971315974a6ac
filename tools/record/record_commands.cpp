#include "record_commands.h"

#include <algorithm>

#include "calibration/plausibility.h"
#include "device/record_file.h"
#include "device/record_report.h"
#include "touch_device.h"

namespace {

int Fail(CommandOutput& output, const std::string& cause) {
    output.errors += "ZorvaneRecord: " + cause + "\n";
    return 1;
}

// Why Windows would not load the library: the usual causes in words, then its own text.
std::string DescribeLoadFailure(const TouchDevice& device) {
    std::string reason;
    switch (device.LoadError()) {
        case ERROR_BAD_EXE_FORMAT:
            reason = sizeof(void*) == 4 ? "it is not a 32-bit library, or it is damaged"
                                        : "it is not a 64-bit library, or it is damaged";
            break;
        case ERROR_MOD_NOT_FOUND: reason = "a library it needs is missing"; break;
        case ERROR_DLL_INIT_FAILED: reason = "it failed to start"; break;
        default: reason = "Windows refused it"; break;
    }
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, device.LoadError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring system(text ? text : L"", length);
    if (text) ::LocalFree(text);
    while (!system.empty() && (system.back() == L'\n' || system.back() == L'\r' ||
                               system.back() == L' ' || system.back() == L'.')) {
        system.pop_back();
    }
    reason += " (error " + std::to_string(device.LoadError());
    if (!system.empty()) reason += ": " + Utf8(system);
    return Utf8(device.UnloadablePath()) + " cannot be loaded: " + reason + ")";
}

std::string DescribeDeviceFailure(const TouchDevice& device, TouchDevice::Status status) {
    const std::string seconds = std::to_string(TouchDevice::kTimeoutMs / 1000);
    switch (status) {
        case TouchDevice::Status::Ok: break;
        case TouchDevice::Status::LibraryNotFound:
            return "ZorvaneLib.dll not found beside the program or in the system folder";
        case TouchDevice::Status::LibraryNotLoadable: return DescribeLoadFailure(device);
        case TouchDevice::Status::LibraryIncomplete:
            return "ZorvaneLib.dll lacks the entry points this program calls";
        case TouchDevice::Status::NoCount:
            return "the device library reported no device within " + seconds + " seconds";
        case TouchDevice::Status::NotConnected: return "the touch device is not connected";
        case TouchDevice::Status::NoRecord:
            return "no touch parameters from the device within " + seconds + " seconds";
    }
    return "the touch device cannot be reached";
}

// Whether a step with the device went through; if not, says why.
bool Succeeded(const TouchDevice& device, TouchDevice::Status status, CommandOutput& output) {
    if (status == TouchDevice::Status::Ok) return true;
    Fail(output, DescribeDeviceFailure(device, status));
    return false;
}

// Connects and fetches the record the device holds now.
bool ConnectAndFetch(TouchDevice& device, TouchParam& record, CommandOutput& output) {
    return Succeeded(device, device.Connect(), output) &&
           Succeeded(device, device.FetchRecord(record), output);
}

// Whether bytes other than the calibration differ: then the file came from another frame
// or another firmware.
bool SameOutsideBlock(const TouchParam& a, const TouchParam& b) {
    return std::equal(a.bytes, a.bytes + kTouchParamBlockOffset, b.bytes) &&
           std::equal(a.bytes + kTouchParamBlockEnd, a.bytes + kTouchParamSize,
                      b.bytes + kTouchParamBlockEnd);
}

}  // namespace

int SaveCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output) {
    TouchParam existing{};
    const RecordFileStatus present = ReadRecordFile(file, existing);
    if (present == RecordFileStatus::InvalidName || present == RecordFileStatus::NotAFile) {
        return Fail(output, Utf8(file) + ": " + DescribeRecordFileStatus(present));
    }
    if (present != RecordFileStatus::NotFound) {
        return Fail(output, Utf8(file) + ": already exists; nothing written");
    }
    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    const RecordFileStatus status = WriteRecordFile(file, record, false);
    if (status != RecordFileStatus::Ok) {
        return Fail(output, Utf8(file) + ": " + DescribeRecordFileStatus(status));
    }
    output.out += "saved the device's calibration to " + Utf8(file) + "\n" +
                  record_report::DescribeBlock(record);
    return 0;
}

int RestoreCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output) {
    TouchParam saved{};
    const RecordFileStatus status = ReadRecordFile(file, saved);
    if (status != RecordFileStatus::Ok) {
        return Fail(output, Utf8(file) + ": " + DescribeRecordFileStatus(status));
    }
    const calibration::BlockCheck check = calibration::CheckBlock(ReadCoefficientBlock(saved));
    if (check != calibration::BlockCheck::Usable) {
        return Fail(output, Utf8(file) + ": holds no calibration a touch frame could use: " +
                                calibration::DescribeBlockCheck(check) + "; nothing written");
    }

    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    // Fleets restore one known-good file to identical frames: a file from another frame is
    // restored, but said to be one.
    if (!SameOutsideBlock(saved, record)) {
        output.errors += "ZorvaneRecord: warning: " + Utf8(file) +
                         " was saved from another frame or firmware; only its calibration "
                         "is restored\n";
    }
    output.out += "before:\n" + record_report::DescribeBlock(record);
    // Only the calibration goes back: every other byte stays as the device has it now.
    std::copy(saved.bytes + kTouchParamBlockOffset, saved.bytes + kTouchParamBlockEnd,
              record.bytes + kTouchParamBlockOffset);
    switch (device.Write(record)) {
        case WriteCheck::Kept: break;
        case WriteCheck::NotKept:
            return Fail(output,
                        "the device did not keep the restored calibration: write not "
                        "confirmed; the device may hold its old calibration");
        case WriteCheck::NoAnswer:
            return Fail(output,
                        "no touch parameters from the device after writing: write not "
                        "confirmed; the device may hold its old calibration");
    }
    output.out += "after:\n" + record_report::DescribeBlock(record);
    return 0;
}

int ShowCommand(TouchDevice& device, CommandOutput& output) {
    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    output.out += record_report::Describe(record);
    return 0;
}
