#include "fe/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vh::fe {

void AdviseHugePages(void* data, std::size_t bytes) {
    if (data == nullptr || bytes < kHugePageTableBytes) return;
    constexpr std::uintptr_t kHugePage = kHugePageBytes;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace vh::fe
