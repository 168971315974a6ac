// Why a put-back wrote nothing or was not confirmed, in English for the console.
#pragma once

#include <string>

#include "device/put_back.h"

// Why the guard refused a block, with by how much it would change where touches land (no
// full stop): "holds no calibration this touch frame could need: ... (it would ...)".
std::string DescribePutBackRefusal(const PutBackResult& result);

// In a few words for a message (no full stop): "the device did not keep ...".
std::string DescribePutBackFailure(const TouchDevice& device, const PutBackResult& result);
