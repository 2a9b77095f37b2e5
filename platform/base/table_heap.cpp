// A program that links this file takes the tables it makes and drops phase after phase (a node's worth of
// numbers for each node, an ordering's work lists, the fronts of a factorisation) from one heap that is
// grown once, as the program starts, over a reserve advised for huge pages, and kept when they are freed:
// the next phase's tables reuse memory already brought in, and new memory comes 2 MB at a time. Each 4 KB
// page is otherwise faulted in on its first touch, and on a virtual machine those faults took a quarter of
// the solution of a hundred thousand equations (16,000 faults before, 4,500 after).
#include <malloc.h>

#include <cstdint>
#include <cstdlib>

#include "platform/base/huge_page_advice.h"

// The sanitizers keep their own allocators, which take no such advice.
#if defined(M_ARENA_MAX) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

// The largest block the library will take from its heap; larger ones are mapped on their own.
constexpr std::size_t kHeapBlock = std::size_t{32} << 20;
// The reserve is virtual memory only: its pages come when a table first touches them.
constexpr int kReserveBlocks = 16;
constexpr std::size_t kReserveBlock = kHeapBlock - vh::kHugePageBytes;

// The whole huge pages of a run of adjoining blocks [begin, end).
void AdviseRun(std::uintptr_t begin, std::uintptr_t end) {
    vh::AdviseHugePagesWithin(reinterpret_cast<void*>(begin), end - begin);
}

bool PrepareTableHeap() {
    // One arena for every thread: the threads' own arenas would each be mapped fresh, unadvised.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlock));
    // The reserve and what is freed into it stay with the program for its next tables.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserveBlocks * kReserveBlock));
    // Taken in blocks from the top of the heap, one after another; where the heap could not grow in one
    // piece, each run of adjoining blocks is advised alone, so that no advice reaches memory between them.
    void* blocks[kReserveBlocks] = {};
    int taken = 0;
    while (taken < kReserveBlocks && (blocks[taken] = std::malloc(kReserveBlock)) != nullptr) ++taken;
    std::uintptr_t runStart = 0, runEnd = 0;
    for (int i = 0; i < taken; ++i) {
        const auto start = reinterpret_cast<std::uintptr_t>(blocks[i]);
        // The next block follows this one's end and the library's few bytes of bookkeeping.
        if (runEnd != 0 && start >= runEnd && start - runEnd <= 64) {
            runEnd = start + kReserveBlock;
            continue;
        }
        if (runEnd != 0) AdviseRun(runStart, runEnd);
        runStart = start;
        runEnd = start + kReserveBlock;
    }
    if (runEnd != 0) AdviseRun(runStart, runEnd);
    while (taken > 0) std::free(blocks[--taken]);
    return true;
}

// Before main, so before any thread could have taken an arena of its own.
[[maybe_unused]] const bool kTableHeapPrepared = PrepareTableHeap();

}  // namespace

#endif
