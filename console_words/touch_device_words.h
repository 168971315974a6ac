// What a failed step with the touch device means, in a few words for the console and
// standard error. The connection itself only answers with a status.
#pragma once

#include <string>

#include "device/touch_device.h"

std::string DescribeTouchDeviceStatus(const TouchDevice& device, TouchDevice::Status status);
