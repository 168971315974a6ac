// The simulated device's stored record: a raw 85-byte file, replaced atomically.
#pragma once

#include <cstdint>
#include <string>

#include "device/touch_param.h"

namespace sim {

// What a fresh frame whose raw readings run 0 to rawMax holds: its factory block
// (touch_model::FactoryBlock), device value 23 at byte 9, and non-zero opaque bytes
// elsewhere.
TouchParam DefaultRecord(std::int32_t rawMax);

// The record in the file; the default for rawMax when the file is absent. A file that is
// not exactly one record, or cannot be read, is reported on standard error and the default
// is used.
TouchParam LoadRecord(const std::wstring& path, std::int32_t rawMax);

// Replaces the file with the record, whole or not at all. Reports a failure on standard
// error.
bool SaveRecord(const std::wstring& path, const TouchParam& record);

}  // namespace sim
