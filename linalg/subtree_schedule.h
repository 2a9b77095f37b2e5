#pragma once
// Which parts of a supernodal factorisation can run on several threads at once. A supernode's subtree in
// the elimination tree is a range of supernodes ending at it (they come in postorder) and needs nothing
// from outside it, so disjoint subtrees are factorised by different threads, each taking the next subtree
// left, the largest first; what is left, the top of the tree, comes after them on one thread.
#include <cstdint>
#include <vector>

#include "linalg/supernodal_analysis.h"

namespace vh::linalg {

struct SubtreeSchedule {
    using Index = SupernodalAnalysis::Index;
    enum Part : int8_t { kTop, kInSubtree, kSubtreeRoot };

    // part[s]: where supernode s is factorised; every supernode is in the top when nothing runs in parallel.
    std::vector<Part> part;
    // The roots of the subtrees, the largest first; subtreeFirst[s] is the first supernode of the subtree
    // of s.
    std::vector<Index> roots;
    std::vector<Index> subtreeFirst;
    // The threads that take the subtrees, the calling thread included; 0 when nothing runs in parallel.
    int threads = 0;
};

// Splits the tree among at most `threads` threads when its work (the multiply-adds of the fronts, roughly)
// comes to at least minimumWork and parallel work shortens it; otherwise every supernode is left to the top.
// Throws std::bad_alloc.
void ScheduleSubtrees(const SupernodalAnalysis& analysis, int threads, double minimumWork,
                      SubtreeSchedule& schedule);

}  // namespace vh::linalg
