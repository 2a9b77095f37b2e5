#pragma once
// The sorted search and insertion of an edge list: a list of element sides kept sorted by their node pair
// (node1 < node2) with no duplicates, whose records are named by their position. The DEFINE programs'
// problem and the CONTOUR programs' results each keep such a list of their own records; any record with
// int node1 and node2 fields will do.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace vh::framework {

// "Cannot access memory handle." over the message owner; returns its answer.
int ReportCannotAccessMemory();

// Sort comparators: -1, 0, 1.
inline int CompareInts(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

template <class Edge>
int CompareEdgesByNodes(const Edge& a, const Edge& b) {
    const int byFirst = CompareInts(a.node1, b.node1);
    return byFirst != 0 ? byFirst : CompareInts(a.node2, b.node2);
}

// 1 found (position of the record), 0 not found (position where the pair belongs). Nodes in any order.
template <class Edge>
int FindEdgeByNodes(int nodeA, int nodeB, const Edge* records, int count, int& position) {
    Edge key{};
    key.node1 = std::min(nodeA, nodeB);
    key.node2 = std::max(nodeA, nodeB);
    if (count <= 0) {
        position = 0;
        return 0;
    }
    int lo = 0, hi = count - 1, d = 0;
    while (lo <= hi) {
        // Interpolation on node1; the probe is compared before it becomes an index.
        const double span = static_cast<double>(records[hi].node1) - records[lo].node1 + 1.0;
        const double probe =
            std::trunc(lo + (hi - lo + 1) / span * (static_cast<double>(key.node1) - records[lo].node1));
        if (probe > hi) {
            position = hi + 1;
            return 0;
        }
        if (probe < lo) {
            position = lo;
            return 0;
        }
        d = static_cast<int>(probe);
        const int order = CompareEdgesByNodes(records[d], key);
        if (order == 0) {
            position = d;
            return 1;
        }
        if (order < 0)
            lo = d + 1;
        else
            hi = d - 1;
    }
    position = CompareEdgesByNodes(records[d], key) < 0 ? d + 1 : d;
    return 0;
}

// Inserts the record at the position (0..size). 1, or 0 after "Cannot access memory handle.".
template <class Edge>
int InsertEdgeRecord(std::vector<Edge>& table, const Edge& record, int position) {
    if (position < 0 || position > static_cast<int>(table.size())) return ReportCannotAccessMemory();
    try {
        table.insert(table.begin() + position, record);
    } catch (const std::bad_alloc&) {
        return ReportCannotAccessMemory();
    }
    return 1;
}

}  // namespace vh::framework
