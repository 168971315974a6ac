// The simulated device's stored record: a raw 85-byte file, replaced atomically.
#pragma once

#include <string>

#include "device/touch_param.h"

namespace sim {

// What a fresh frame holds: a realistic coefficient block (4100 80 -20480 -120 4050 40960,
// scale 4096), device value 23 at byte 9, and non-zero opaque bytes elsewhere.
TouchParam DefaultRecord();

// The record in the file; the default when the file is absent. A file that is not
// exactly one record, or cannot be read, is reported on standard error and the default
// is used.
TouchParam LoadRecord(const std::wstring& path);

// Replaces the file with the record, whole or not at all. Reports a failure on standard
// error.
bool SaveRecord(const std::wstring& path, const TouchParam& record);

}  // namespace sim
