#pragma once
// The sort and merge of an edge list (see edge_search.h): records put in order by their node pair, then
// every run of records naming one side folded into its first. What a duplicate hands over to the record
// that stays (its elements, its boundary) is the owner's: the fold is passed in.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "framework/edgelist/edge_search.h"

namespace vh::framework {

template <class Edge>
bool EdgeBeforeByNodes(const Edge& a, const Edge& b) {
    return CompareEdgesByNodes(a, b) < 0;
}

// The records counted out by their first node (node n's from starts[n] to starts[n + 1]) put in order by
// their second, stably.
template <class Edge>
void SortEdgesWithinFirstNodes(std::span<Edge> edges, const std::vector<std::size_t>& starts) {
    for (std::size_t node = 0; node + 1 < starts.size(); ++node) {
        const auto first = edges.begin() + static_cast<std::ptrdiff_t>(starts[node]);
        const auto last = edges.begin() + static_cast<std::ptrdiff_t>(starts[node + 1]);
        if (last - first > 32) {
            std::stable_sort(first, last, EdgeBeforeByNodes<Edge>);
            continue;
        }
        for (auto i = first + 1; i < last; ++i) {
            const Edge moved = *i;
            auto j = i;
            for (; j != first && moved.node2 < (j - 1)->node2; --j) *j = *(j - 1);
            *j = moved;
        }
    }
}

// Stable order by (node1, node2): records of one pair keep their order, so the merge that follows is
// repeatable. The records are counted out by their first node, whose number the node table bounds, and
// each node's few records then put in order by the second: a million elements' sides in a fraction of the
// time a general sort takes. Throws std::bad_alloc with the list unchanged.
template <class Edge>
void SortEdgesByNodes(std::vector<Edge>& edges) {
    if (edges.empty()) return;
    const auto [low, high] = std::minmax_element(
        edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.node1 < b.node1; });
    // Numbers far past the list's size would only make the count table large: left to the general sort.
    if (low->node1 < 0 || static_cast<std::size_t>(high->node1) > 4 * edges.size() + 1024) {
        std::vector<Edge> sorted(edges);
        std::stable_sort(sorted.begin(), sorted.end(), EdgeBeforeByNodes<Edge>);
        edges.swap(sorted);
        return;
    }
    std::vector<std::size_t> starts(static_cast<std::size_t>(high->node1) + 2, 0);
    for (const Edge& edge : edges) ++starts[static_cast<std::size_t>(edge.node1) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<Edge> sorted(edges.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Edge& edge : edges) sorted[next[static_cast<std::size_t>(edge.node1)]++] = edge;
    SortEdgesWithinFirstNodes(std::span<Edge>(sorted), starts);
    edges.swap(sorted);
}

// In a list sorted by node pair, each later record of a run with one pair is handed to
// fold(Edge& first, const Edge& duplicate), in list order; then the runs' later records are taken out,
// the records that stay left in order at the front. Number of records that stay, or -1 when a fold
// returned false (every record is then still in place).
template <class Edge, class Fold>
std::ptrdiff_t FoldEqualEdgePairs(std::span<Edge> edges, Fold fold) {
    for (std::size_t first = 0; first < edges.size();) {
        std::size_t next = first + 1;
        for (; next < edges.size() && CompareEdgesByNodes(edges[first], edges[next]) == 0; ++next) {
            if (!fold(edges[first], static_cast<const Edge&>(edges[next]))) return -1;
        }
        first = next;
    }
    const auto end = std::unique(edges.begin(), edges.end(),
                                 [](const Edge& a, const Edge& b) { return CompareEdgesByNodes(a, b) == 0; });
    return end - edges.begin();
}

// Sorts the list and merges its duplicates with the fold. 1, or 0 when a fold returned false (the list is
// then sorted, no record removed). Throws std::bad_alloc from the sort with the list unchanged.
template <class Edge, class Fold>
int SortAndMergeEdges(std::vector<Edge>& edges, Fold fold) {
    if (!std::is_sorted(edges.begin(), edges.end(), EdgeBeforeByNodes<Edge>)) SortEdgesByNodes(edges);
    const std::ptrdiff_t kept = FoldEqualEdgePairs(std::span<Edge>(edges), fold);
    if (kept < 0) return 0;
    edges.erase(edges.begin() + kept, edges.end());
    return 1;
}

}  // namespace vh::framework
