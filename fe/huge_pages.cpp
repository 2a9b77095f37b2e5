/*
 * Passes the kernel two hints about large buffers: back them with huge pages, and fault their
 * pages in for writing ahead of use. The result of madvise is not checked, so a refused hint goes
 * unreported.
 */
#include "fe/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vh::fe {

void AdviseHugePages(void* data, std::size_t bytes) {
    if (data == nullptr || bytes < kHugePageTableBytes) return;
    constexpr std::uintptr_t kHugePage = kHugePageBytes;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounding the start up and the end down limits the advice to whole huge pages inside the
    // buffer.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void PopulatePages(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (data == nullptr || bytes < kHugePageTableBytes) return;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(pageSize);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    // madvise rejects a start off a page boundary; with 4096-byte pages, 5000 becomes 8192.
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace vh::fe
