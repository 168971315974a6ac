#include "put_back.h"

#include <cstdio>

#include "guarded_write.h"
#include "record_file.h"
#include "touch_device_words.h"

PutBackResult PutBack(TouchDevice& device, const TouchParam& saved, BackupReason reason,
                      bool anyway) {
    PutBackResult result;
    const auto refuse = [&result](calibration::BlockCheck check) {
        result.blockCheck = check;
        result.status = PutBackResult::Status::NotUsable;
        return result;
    };
    if (ReadCoefficientBlock(saved).nMapScale <= 0) {
        return refuse(calibration::BlockCheck::ScaleNotPositive);
    }
    wchar_t backup[kBackupPathCapacity];
    const GuardedWriteEnd end = WriteGuarded(
        device, reason, BackupRule::Required,
        [&](const TouchParam& present, TouchParam& next) {
            result.before = present;
            // Equal bytes outside the block do not prove the same frame (two frames of
            // different raw ranges can share them): every block is judged by what it would
            // change, and one beyond any mounting goes back only when the person says so.
            result.written = RecordToPutBack(saved, present, result.sameFrame);
            result.change = calibration::MeasureBlockChange(ReadCoefficientBlock(present),
                                                            ReadCoefficientBlock(saved));
            result.blockCheck =
                calibration::CheckBlock(ReadCoefficientBlock(present), ReadCoefficientBlock(saved));
            if (result.blockCheck != calibration::BlockCheck::Usable && !anyway) return false;
            next = result.written;
            return true;
        },
        backup);
    result.backup = backup;
    using Status = PutBackResult::Status;
    switch (end) {
        case GuardedWriteEnd::Busy: result.status = Status::DeviceBusy; break;
        case GuardedWriteEnd::NoRecord:
            result.deviceStatus = device.Failure();
            result.status = Status::DeviceFailed;
            break;
        case GuardedWriteEnd::Declined: result.status = Status::NotUsable; break;
        case GuardedWriteEnd::Cancelled: result.status = Status::Cancelled; break;
        case GuardedWriteEnd::NotBackedUp: result.status = Status::NotBackedUp; break;
        case GuardedWriteEnd::NotSent:  // a device that is connected is never gone before it
        case GuardedWriteEnd::NoAnswer: result.status = Status::NoAnswer; break;
        case GuardedWriteEnd::Kept: result.status = Status::Done; break;
        case GuardedWriteEnd::NotKept: result.status = Status::NotKept; break;
        case GuardedWriteEnd::Replaced: result.status = Status::Replaced; break;
    }
    return result;
}

bool MayPutBackAnyway(const PutBackResult& result) {
    return result.status == PutBackResult::Status::NotUsable &&
           result.blockCheck != calibration::BlockCheck::ScaleNotPositive;
}

namespace {

// "it would make where touches land 0.25 times as large, and move the screen's centre by
// 0.10 screens and a corner by 0.75"
std::string DescribeBlockChange(const calibration::BlockChange& change) {
    if (!change.readable) return {};
    char words[200];
    if (change.largestScale - change.smallestScale < 0.005) {
        std::snprintf(words, sizeof words, "it would make where touches land %.2f times as large",
                      change.largestScale);
    } else {
        std::snprintf(words, sizeof words,
                      "it would make where touches land %.2f to %.2f times as large",
                      change.smallestScale, change.largestScale);
    }
    char moves[120];
    std::snprintf(moves, sizeof moves,
                  ", and move the screen's centre by %.2f screens and a corner by %.2f",
                  change.centreMove, change.cornerMove);
    return std::string(words) + moves;
}

}  // namespace

std::string DescribePutBackRefusal(const PutBackResult& result) {
    const std::string change = DescribeBlockChange(result.change);
    return std::string("holds no calibration this touch frame could need: ") +
           calibration::DescribeBlockCheck(result.blockCheck) +
           (change.empty() || !MayPutBackAnyway(result) ? "" : "; " + change);
}

std::string DescribePutBackFailure(const TouchDevice& device, const PutBackResult& result) {
    switch (result.status) {
        case PutBackResult::Status::Done: break;
        case PutBackResult::Status::NotUsable:
            return DescribePutBackRefusal(result) + "; nothing written";
        case PutBackResult::Status::DeviceFailed:
            return DescribeTouchDeviceStatus(device, result.deviceStatus);
        case PutBackResult::Status::DeviceBusy:
            return "another calibration program kept writing to the touch device; nothing "
                   "written";
        case PutBackResult::Status::Cancelled: return "Esc was pressed; nothing written";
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
