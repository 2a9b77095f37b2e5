/*
 * Narrows a memory range to its whole huge pages and advises the kernel on those.
 */
#include "platform/base/huge_page_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace vh {

void AdviseHugePagesWithin(void* data, std::size_t bytes) {
    if (data == nullptr) return;
    constexpr std::uintptr_t kHugePage = kHugePageBytes;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up, the end down: 3 to 9 MiB leaves 4 to 8.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace vh
