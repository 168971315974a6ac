// What a failed step with the touch device means, in a few words for a message. The
// connection itself only answers with a status.
#pragma once

#include <string>

#include "touch_device.h"

std::string DescribeTouchDeviceStatus(const TouchDevice& device, TouchDevice::Status status);

// The system's own words for an error code, in Windows' language, without the closing
// full stop (UTF-8); empty when it has none.
std::string SystemErrorText(DWORD error);
