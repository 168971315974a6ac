/*
 * Copies a posted record out of the pointer in its message once the request count and the memory
 * check allow it.
 */
#include "record_delivery.h"

#include <cstring>

#include "readable_memory.h"

bool TakeRequestedRecord(WPARAM wParam, std::int32_t& requests, TouchParam& record) {
    if (requests <= 0) return false;
    const void* delivered = reinterpret_cast<const void*>(wParam);
    if (!IsReadableMemory(delivered, kTouchParamSize)) return false;
    // Counted only here, so an unreadable pointer leaves the request open for a later answer.
    --requests;
    std::memcpy(record.bytes, delivered, kTouchParamSize);
    return true;
}
