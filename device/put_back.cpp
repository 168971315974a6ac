#include "put_back.h"

#include "device_write_lock.h"
#include "record_file.h"

PutBackResult PutBack(TouchDevice& device, const TouchParam& saved, BackupReason reason) {
    PutBackResult result;
    const auto refuse = [&result](calibration::BlockCheck check) {
        result.blockCheck = check;
        result.status = PutBackResult::Status::NotUsable;
        return result;
    };
    if (ReadCoefficientBlock(saved).nMapScale <= 0) {
        return refuse(calibration::BlockCheck::ScaleNotPositive);
    }
    // Held from the fetch to the read-back: the backup holds what this write replaces.
    const DeviceWriteLock lock;
    if (!lock.Held()) {
        result.status = PutBackResult::Status::DeviceBusy;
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
    // This frame's own backup goes back whatever it holds: it is the way back from
    // anything. Another's is judged by what it would change.
    result.written = RecordToPutBack(saved, result.before, result.sameFrame);
    if (!result.sameFrame) {
        const calibration::BlockCheck check = calibration::CheckBlock(
            ReadCoefficientBlock(result.before), ReadCoefficientBlock(saved));
        if (check != calibration::BlockCheck::Usable) return refuse(check);
    }
    wchar_t backup[kBackupPathCapacity];
    const bool backedUp = SaveMachineBackup(result.before, reason, backup);
    result.backup = backup;
    if (!backedUp) {
        result.status = PutBackResult::Status::NotBackedUp;
        return result;
    }
    TouchParam record = result.written;
    switch (device.Write(result.before, record)) {
        case WriteCheck::Kept: result.status = PutBackResult::Status::Done; break;
        case WriteCheck::NotKept: result.status = PutBackResult::Status::NotKept; break;
        case WriteCheck::Replaced: result.status = PutBackResult::Status::Replaced; break;
        case WriteCheck::NoAnswer: result.status = PutBackResult::Status::NoAnswer; break;
    }
    return result;
}

std::string DescribePutBackFailure(const TouchDevice& device, const PutBackResult& result) {
    switch (result.status) {
        case PutBackResult::Status::Done: break;
        case PutBackResult::Status::NotUsable:
            return std::string("holds no calibration this touch frame could need: ") +
                   calibration::DescribeBlockCheck(result.blockCheck) + "; nothing written";
        case PutBackResult::Status::DeviceFailed: return device.Describe(result.deviceStatus);
        case PutBackResult::Status::DeviceBusy:
            return "another calibration program kept writing to the touch device; nothing "
                   "written";
        case PutBackResult::Status::NotBackedUp:
            return "the calibration it would replace could not be backed up to " +
                   Utf8(result.backup) + "; nothing written";
        case PutBackResult::Status::NotKept:
            return "the device did not keep the restored calibration: write not confirmed; "
                   "the device may hold its old calibration";
        case PutBackResult::Status::Replaced:
            return "another program changed the calibration meanwhile: the device holds "
                   "neither the restored calibration nor the one before it";
        case PutBackResult::Status::NoAnswer:
            return "no touch parameters from the device after writing: write not confirmed; "
                   "the device may hold its old calibration";
    }
    return {};
}
