// What a record file's status means, in a few words for a message.
#pragma once

#include "device/touch_param.h"

// "not found", "not an 85-byte record", ...
const char* DescribeRecordFileStatus(RecordFileStatus status);
