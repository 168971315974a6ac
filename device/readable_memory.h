// Whether a range of this process's memory can be read without a fault.
#pragma once

#include <cstddef>

bool IsReadableMemory(const void* address, std::size_t size);
