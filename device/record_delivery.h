// Taking the record the library delivers with WM_TOUCH_PARAM. Written without C++ strings
// or exceptions: the board links it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "touch_param.h"

// Any process can post WM_TOUCH_PARAM, and a message names no sender: a record is taken
// only as the answer to one of the receiver's requests (requests counts those not yet
// answered), and only from a pointer that leads to a whole record in this process. True
// when it was taken into record, as delivered.
bool TakeRequestedRecord(WPARAM wParam, std::int32_t& requests, TouchParam& record);
