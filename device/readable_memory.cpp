/*
 * Walks an address range region by region with VirtualQuery and accepts it only when every region
 * in it passes.
 */
#include "readable_memory.h"

#include <windows.h>

#include <cstdint>

bool IsReadableMemory(const void* address, std::size_t size) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    auto next = reinterpret_cast<std::uintptr_t>(address);
    // A range that would run past the top of the address space wraps to a smaller sum and is
    // refused.
    if (next == 0 || size == 0 || next + size < next) return false;
    const std::uintptr_t end = next + size;
    // The range may span several regions; each must be committed and readable.
    while (next < end) {
        MEMORY_BASIC_INFORMATION info{};
        if (::VirtualQuery(reinterpret_cast<const void*>(next), &info, sizeof info) == 0) {
            return false;
        }
        // PAGE_GUARD is set beside a readable protection, so a page can pass the first mask and
        // still fault when touched.
        if (info.State != MEM_COMMIT || (info.Protect & kReadable) == 0 ||
            (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
            return false;
        }
        next = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
    }
    return true;
}
