#include "linalg/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace vh::linalg {

#ifdef MADV_POPULATE_WRITE
namespace {

void PopulateRange(std::uintptr_t first, std::uintptr_t last) {
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

// Blocks from this size on are brought in by several threads: the kernel clears every page it hands out,
// and for the factor of a million equations that clearing alone took half a second on one core.
constexpr std::uintptr_t kSharedPopulateBytes = std::uintptr_t{16} << 20;
constexpr unsigned kPopulateThreads = 4;

}  // namespace
#endif

void AdviseHugePages(void* data, std::size_t bytes) {
    if (bytes >= kHugePageTableBytes) AdviseHugePagesWithin(data, bytes);
}

void PopulatePages(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (data == nullptr || bytes < kHugePageTableBytes) return;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(pageSize);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last <= first) return;
    const unsigned threads = last - first < kSharedPopulateBytes
                                 ? 1
                                 : std::min(kPopulateThreads, std::thread::hardware_concurrency());
    if (threads <= 1) {
        PopulateRange(first, last);
        return;
    }
    // Pieces end on huge-page boundaries, so that no huge page is split between two threads.
    const std::uintptr_t hugePage = kHugePageBytes;
    const std::uintptr_t piece = ((last - first) / threads + hugePage - 1) & ~(hugePage - 1);
    std::vector<std::thread> helpers;
    std::uintptr_t at = first;
    try {
        for (unsigned t = 1; t < threads && at + piece < last; ++t) {
            const std::uintptr_t end = ((at + piece) & ~(hugePage - 1));
            if (end <= at) break;
            helpers.emplace_back(PopulateRange, at, end);
            at = end;
        }
    } catch (const std::system_error&) {
        // No thread to be had: the calling thread brings in the rest.
    }
    PopulateRange(at, last);
    for (std::thread& helper : helpers) helper.join();
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace vh::linalg
