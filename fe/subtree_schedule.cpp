#include "fe/subtree_schedule.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace vh::fe {

namespace {

using Index = SubtreeSchedule::Index;

// Splitting stops at this many subtrees a thread: beyond it the top only grows.
constexpr std::size_t kMostSubtreesPerThread = 64;

// A front's multiply-adds, and the assembly and moves that come with every one of its terms.
double FrontCost(const SupernodalAnalysis& analysis, int s) {
    const double columns = analysis.Columns(s), frontSize = columns + analysis.Below(s);
    return frontSize * frontSize * (columns + 1);
}

// Hands the subtrees out largest first, each to the thread with the least work so far (the lowest on a
// tie), and returns the most work a thread gets; owner[i] is the thread of subtrees[i].
double ShareOut(const std::vector<Index>& subtrees, const std::vector<double>& subtreeWork, int threads,
                std::vector<int>& owner) {
    std::vector<std::size_t> byWork(subtrees.size());
    std::iota(byWork.begin(), byWork.end(), std::size_t{0});
    std::sort(byWork.begin(), byWork.end(), [&](std::size_t a, std::size_t b) {
        const double wa = subtreeWork[subtrees[a]], wb = subtreeWork[subtrees[b]];
        return wa != wb ? wa > wb : subtrees[a] < subtrees[b];
    });
    std::vector<double> load(threads, 0.0);
    owner.assign(subtrees.size(), 0);
    for (const std::size_t i : byWork) {
        const int t = static_cast<int>(std::min_element(load.begin(), load.end()) - load.begin());
        owner[i] = t;
        load[t] += subtreeWork[subtrees[i]];
    }
    return *std::max_element(load.begin(), load.end());
}

}  // namespace

void ScheduleSubtrees(const SupernodalAnalysis& analysis, int threads, double minimumWork,
                      SubtreeSchedule& schedule) {
    const int supernodes = analysis.Supernodes();
    schedule.share.assign(supernodes, 0);
    schedule.roots.clear();
    schedule.subtreeFirst.assign(supernodes, 0);

    // The tree from the order of the fronts: a supernode's children are the ones whose complements lie on
    // top of the stack when it comes.
    std::vector<Index> childStart(supernodes + 1, 0), children;
    std::vector<double> subtreeWork(supernodes, 0.0);
    std::vector<Index> stack, treeRoots;
    double total = 0;
    for (int s = 0; s < supernodes; ++s) {
        Index firstOfSubtree = s;
        subtreeWork[s] = FrontCost(analysis, s);
        total += subtreeWork[s];
        for (Index c = 0; c < analysis.childCount[s] && !stack.empty(); ++c) {
            const Index child = stack.back();
            stack.pop_back();
            children.push_back(child);
            subtreeWork[s] += subtreeWork[child];
            firstOfSubtree = schedule.subtreeFirst[child];
        }
        childStart[s + 1] = static_cast<Index>(children.size());
        schedule.subtreeFirst[s] = firstOfSubtree;
        if (analysis.Below(s) > 0) {
            stack.push_back(s);
        } else {
            treeRoots.push_back(s);
        }
    }
    // A supernode with rows below it but no parent is a root of its own.
    treeRoots.insert(treeRoots.end(), stack.begin(), stack.end());
    if (threads < 2 || total < minimumWork) return;

    // Split the heaviest subtree into its children's as long as that can shorten the longest thread plus the
    // top that follows it, and keep the split that promises the shortest factorisation.
    std::vector<Index> subtrees = treeRoots, best;
    std::vector<int> owner;
    double bestTime = total, inSubtrees = 0;
    for (const Index r : subtrees) inSubtrees += subtreeWork[r];
    while (subtrees.size() <= kMostSubtreesPerThread * static_cast<std::size_t>(threads)) {
        const double time = (total - inSubtrees) + ShareOut(subtrees, subtreeWork, threads, owner);
        if (time < bestTime) {
            bestTime = time;
            best = subtrees;
        }
        const auto heaviest = std::max_element(subtrees.begin(), subtrees.end(), [&](Index a, Index b) {
            return subtreeWork[a] < subtreeWork[b];
        });
        const Index h = *heaviest;
        if (childStart[h] == childStart[h + 1]) break;
        subtrees.erase(heaviest);
        inSubtrees -= subtreeWork[h];
        for (Index c = childStart[h]; c < childStart[h + 1]; ++c) {
            subtrees.push_back(children[c]);
            inSubtrees += subtreeWork[children[c]];
        }
    }
    if (best.empty()) return;

    ShareOut(best, subtreeWork, threads, owner);
    std::vector<std::vector<Index>> roots(threads);
    for (std::size_t i = 0; i < best.size(); ++i) roots[owner[i]].push_back(best[i]);
    for (std::vector<Index>& share : roots) {
        if (share.empty()) continue;
        std::sort(share.begin(), share.end());
        const int8_t thread = static_cast<int8_t>(schedule.roots.size() + 1);
        for (const Index r : share) {
            for (Index s = schedule.subtreeFirst[r]; s <= r; ++s) schedule.share[s] = thread;
        }
        schedule.roots.push_back(std::move(share));
    }
}

}  // namespace vh::fe
