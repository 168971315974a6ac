#include "record_commands.h"

#include <algorithm>

#include "device/record_file.h"
#include "device/record_report.h"
#include "touch_device.h"

namespace {

int Fail(CommandOutput& output, const std::string& cause) {
    output.errors += "ZorvaneRecord: " + cause + "\n";
    return 1;
}

std::string DescribeDeviceFailure(TouchDevice::Status status) {
    const std::string seconds = std::to_string(TouchDevice::kTimeoutMs / 1000);
    switch (status) {
        case TouchDevice::Status::Ok: break;
        case TouchDevice::Status::LibraryNotFound:
            return "ZorvaneLib.dll not found beside the program or in the system folder";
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
bool Succeeded(TouchDevice::Status status, CommandOutput& output) {
    if (status == TouchDevice::Status::Ok) return true;
    Fail(output, DescribeDeviceFailure(status));
    return false;
}

// Connects and fetches the record the device holds now.
bool ConnectAndFetch(TouchDevice& device, TouchParam& record, CommandOutput& output) {
    return Succeeded(device.Connect(), output) && Succeeded(device.FetchRecord(record), output);
}

bool SameBlock(const TouchParam& a, const TouchParam& b) {
    return std::equal(a.bytes + kTouchParamBlockOffset, a.bytes + kTouchParamBlockEnd,
                      b.bytes + kTouchParamBlockOffset);
}

}  // namespace

int SaveCommand(TouchDevice& device, const std::wstring& file, CommandOutput& output) {
    TouchParam existing{};
    if (ReadRecordFile(file, existing) != RecordFileStatus::NotFound) {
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
    if (ReadCoefficientBlock(saved).nMapScale == 0) {
        return Fail(output, Utf8(file) + ": its scale is 0, so it holds no calibration");
    }

    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    output.out += "before:\n" + record_report::DescribeBlock(record);
    // Only the calibration goes back: every other byte stays as the device has it now.
    std::copy(saved.bytes + kTouchParamBlockOffset, saved.bytes + kTouchParamBlockEnd,
              record.bytes + kTouchParamBlockOffset);
    device.Write(record);

    TouchParam after{};
    if (!Succeeded(device.FetchRecord(after), output)) return 1;
    output.out += "after:\n" + record_report::DescribeBlock(after);
    if (!SameBlock(after, saved)) {
        return Fail(output,
                    "the device did not keep the restored calibration: write not confirmed");
    }
    return 0;
}

int ShowCommand(TouchDevice& device, CommandOutput& output) {
    TouchParam record{};
    if (!ConnectAndFetch(device, record, output)) return 1;
    output.out += record_report::Describe(record);
    return 0;
}
