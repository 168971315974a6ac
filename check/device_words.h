// What the device, the record files and the put-back guard answered, in the screen's
// language: the device layer gives statuses and numbers, the check words them.
#pragma once

#include <string>

#include "calibration/plausibility.h"
#include "device/put_back.h"
#include "device/touch_device.h"
#include "device/touch_param.h"

namespace check {

std::string WordDeviceStatus(const TouchDevice& device, TouchDevice::Status status);
// "C:\...\x.bin is not an 85-byte record".
std::string WordRecordFile(const std::wstring& path, RecordFileStatus status);
std::string WordBlockCheck(calibration::BlockCheck check);
// Why the guard refused a backup, and by how much it would change the present calibration.
std::string WordPutBackRefusal(const PutBackResult& result);
// Why a backup could not be saved, from the store's error.
std::string WordStoreFailure(unsigned long error);
// Why a put-back wrote nothing or was not confirmed.
std::string WordPutBackFailure(const TouchDevice& device, const PutBackResult& result);

}  // namespace check
