#pragma once
// Which parts of a supernodal factorisation can run on several threads at once. A supernode's subtree in
// the elimination tree is a range of supernodes ending at it (they come in postorder) and needs nothing
// from outside it, so disjoint subtrees are factorised by different threads; what is left, the top of the
// tree, comes after them on one thread. Each thread takes its subtrees in increasing order.
#include <cstdint>
#include <vector>

#include "fe/supernodal_analysis.h"

namespace vh::fe {

struct SubtreeSchedule {
    using Index = SupernodalAnalysis::Index;

    // share[s]: 0 when supernode s belongs to the top of the tree (every supernode when nothing runs in
    // parallel), else 1 + the thread that factorises it.
    std::vector<int8_t> share;
    // The roots of each thread's subtrees, ascending; subtreeFirst[s] is the first supernode of the subtree
    // of s.
    std::vector<std::vector<Index>> roots;
    std::vector<Index> subtreeFirst;

    int Threads() const { return static_cast<int>(roots.size()); }
};

// Splits the tree among at most `threads` threads when its work (the multiply-adds of the fronts, roughly)
// comes to at least minimumWork and parallel work shortens it; otherwise every supernode is left to the top.
// Throws std::bad_alloc.
void ScheduleSubtrees(const SupernodalAnalysis& analysis, int threads, double minimumWork,
                      SubtreeSchedule& schedule);

}  // namespace vh::fe
