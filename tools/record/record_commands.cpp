#include "record_commands.h"

#include <algorithm>

#include "calibration/plausibility.h"
#include "device/calibration_backup.h"
#include "device/record_file.h"
#include "device/record_report.h"
#include "device/touch_device.h"

namespace {

int Fail(CommandOutput& output, const std::string& cause) {
    output.errors += "ZorvaneRecord: " + cause + "\n";
    return 1;
}

// Whether a step with the device went through; if not, says why.
bool Succeeded(const TouchDevice& device, TouchDevice::Status status, CommandOutput& output) {
    if (status == TouchDevice::Status::Ok) return true;
    Fail(output, device.Describe(status));
    return false;
}

// Connects and fetches the record the device holds now.
bool ConnectAndFetch(TouchDevice& device, TouchParam& record, CommandOutput& output) {
    return Succeeded(device, device.Connect(), output) &&
           Succeeded(device, device.FetchRecord(record), output);
}

// Whether bytes other than the calibration differ: then the file came from another frame
// or another firmware. Byte 9 does not count: every calibration the board writes keeps
// only its last digit, so a frame's own backup differs there after calibrating.
bool SameOutsideBlock(const TouchParam& a, const TouchParam& b) {
    return std::equal(a.bytes, a.bytes + kTouchParamDeviceValueOffset, b.bytes) &&
           std::equal(a.bytes + kTouchParamDeviceValueOffset + 1, a.bytes + kTouchParamBlockOffset,
                      b.bytes + kTouchParamDeviceValueOffset + 1) &&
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

int BackupCommand(TouchDevice& device, const std::wstring& folder, CommandOutput& output) {
    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    std::wstring path;
    const RecordFileStatus status = SaveCalibrationBackup(record, folder, path);
    if (status != RecordFileStatus::Ok) {
        return Fail(output, Utf8(path) + ": " + DescribeRecordFileStatus(status));
    }
    output.out += Utf8(path.substr(path.find_last_of(L'\\') + 1)) + "\n" +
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
    switch (device.WriteBlock(record, ReadCoefficientBlock(saved))) {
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
