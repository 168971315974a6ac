#include "put_back.h"

#include "record_file.h"

PutBackResult PutBack(TouchDevice& device, const TouchParam& saved, BackupReason reason) {
    PutBackResult result;
    result.blockCheck = calibration::CheckBlock(ReadCoefficientBlock(saved));
    if (result.blockCheck != calibration::BlockCheck::Usable) {
        result.status = PutBackResult::Status::NotUsable;
        return result;
    }
    result.deviceStatus = device.Connect();
    if (result.deviceStatus == TouchDevice::Status::Ok) {
        result.deviceStatus = device.FetchRecord(result.before);
    }
    if (result.deviceStatus != TouchDevice::Status::Ok) {
        result.status = PutBackResult::Status::DeviceFailed;
        return result;
    }
    wchar_t backup[kBackupPathCapacity];
    const bool backedUp = SaveMachineBackup(result.before, reason, backup);
    result.backup = backup;
    if (!backedUp) {
        result.status = PutBackResult::Status::NotBackedUp;
        return result;
    }
    result.written = RecordToPutBack(saved, result.before, result.sameFrame);
    TouchParam record = result.written;
    switch (device.Write(record)) {
        case WriteCheck::Kept: result.status = PutBackResult::Status::Done; break;
        case WriteCheck::NotKept: result.status = PutBackResult::Status::NotKept; break;
        case WriteCheck::NoAnswer: result.status = PutBackResult::Status::NoAnswer; break;
    }
    return result;
}

std::string DescribePutBackFailure(const TouchDevice& device, const PutBackResult& result) {
    switch (result.status) {
        case PutBackResult::Status::Done: break;
        case PutBackResult::Status::NotUsable:
            return std::string("holds no calibration a touch frame could use: ") +
                   calibration::DescribeBlockCheck(result.blockCheck) + "; nothing written";
        case PutBackResult::Status::DeviceFailed: return device.Describe(result.deviceStatus);
        case PutBackResult::Status::NotBackedUp:
            return "the calibration it would replace could not be backed up to " +
                   Utf8(result.backup) + "; nothing written";
        case PutBackResult::Status::NotKept:
            return "the device did not keep the restored calibration: write not confirmed; "
                   "the device may hold its old calibration";
        case PutBackResult::Status::NoAnswer:
            return "no touch parameters from the device after writing: write not confirmed; "
                   "the device may hold its old calibration";
    }
    return {};
}
