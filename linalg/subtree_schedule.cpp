#include "linalg/subtree_schedule.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace vh::linalg {

namespace {

using Index = SubtreeSchedule::Index;

// Splitting stops at this many subtrees a thread: beyond it the top only grows.
constexpr std::size_t kMostSubtreesPerThread = 64;

// A front's multiply-adds, and the assembly and moves that come with every one of its terms.
double FrontCost(const SupernodalAnalysis& analysis, int s) {
    const double columns = analysis.Columns(s), frontSize = columns + analysis.Below(s);
    return frontSize * frontSize * (columns + 1);
}

// The most work a thread gets when each takes the largest subtree left as soon as it is free.
double LongestShare(const std::vector<Index>& subtrees, const std::vector<double>& subtreeWork, int threads) {
    std::vector<double> works;
    for (const Index r : subtrees) works.push_back(subtreeWork[r]);
    std::sort(works.begin(), works.end(), std::greater<>());
    std::vector<double> load(threads, 0.0);
    for (const double work : works) *std::min_element(load.begin(), load.end()) += work;
    return *std::max_element(load.begin(), load.end());
}

}  // namespace

void ScheduleSubtrees(const SupernodalAnalysis& analysis, int threads, double minimumWork,
                      SubtreeSchedule& schedule) {
    const int supernodes = analysis.Supernodes();
    schedule.part.assign(supernodes, SubtreeSchedule::kTop);
    schedule.roots.clear();
    schedule.threads = 0;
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
    double bestTime = total, inSubtrees = 0;
    for (const Index r : subtrees) inSubtrees += subtreeWork[r];
    while (subtrees.size() <= kMostSubtreesPerThread * static_cast<std::size_t>(threads)) {
        const double time = (total - inSubtrees) + LongestShare(subtrees, subtreeWork, threads);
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

    std::sort(best.begin(), best.end(), [&](Index a, Index b) {
        return subtreeWork[a] != subtreeWork[b] ? subtreeWork[a] > subtreeWork[b] : a < b;
    });
    for (const Index r : best) {
        for (Index s = schedule.subtreeFirst[r]; s < r; ++s) schedule.part[s] = SubtreeSchedule::kInSubtree;
        schedule.part[r] = SubtreeSchedule::kSubtreeRoot;
    }
    schedule.roots = std::move(best);
    schedule.threads = std::min(threads, static_cast<int>(schedule.roots.size()));
}

}  // namespace vh::linalg
