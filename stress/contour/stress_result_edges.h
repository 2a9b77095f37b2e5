#pragma once
// The stress display's table of element sides: one record per side, sorted by node pair, carrying the
// side's pressure and structural element from the data file and the beam forces of the step shown. The
// search, insertion, sort with the merge of a side's records, and removal follow the DEFINE program's edge
// list: the framework's edge-list routines with the stress merge of a side's data.
#include <algorithm>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "framework/document/problem_table.h"
#include "framework/edgelist/edge_search.h"
#include "framework/edgelist/edge_sort.h"
#include "stress/files/stress_side_fields.h"

namespace vh::stress {

struct StressResultEdge {
    std::int32_t node1 = 0;  // the lower number
    std::int32_t node2 = 0;
    std::int32_t element1 = 0;
    std::int32_t element2 = 0;  // 0 on the mesh boundary
    StressEdgeFields side;      // the pressure values are replaced by each step's
    std::uint8_t highlighted = 0;
    // A structural element's shear and axial forces of the step, per half counted from node 1.
    float shearForce[2] = {};
    float axialForce[2] = {};
};

// 1 when the side (min(a, b), max(a, b)) is in the table (position = its index), else 0 (position = where
// it belongs). Nodes in any order.
inline int FindStressEdgeByNodes(int nodeA, int nodeB, const std::vector<StressResultEdge>& edges,
                                 int& position) {
    return vh::framework::FindEdgeByNodes<StressResultEdge>(nodeA, nodeB, edges.data(),
                                                            static_cast<int>(edges.size()), position);
}

// Inserts the record at the position (0..size). 1, or 0 after "Cannot access memory handle.".
inline int InsertStressEdgeRecord(std::vector<StressResultEdge>& edges, const StressResultEdge& edge,
                                  int position) {
    return vh::framework::InsertEdgeRecord(edges, edge, position);
}

// Removes the records at the positions (listed twice or not in the table: once or not at all), the others
// kept in order. 1, or 0 after "Cannot access memory handle." with the table as it was.
int RemoveStressEdgeRecords(std::vector<StressResultEdge>& edges, const std::vector<int>& positions);

// Folds each run of records of one side into its first, in a sorted table; `elements` is the display's
// element table (any record with `number` and `nodes[8]`, number n in slot n - 1). Of their elements (up to
// four, repeats and elements already given up dropped), those whose corners differ from the elements kept
// come first; the first two stay on the side, a third and fourth are given up. The kept record takes the
// others' pressure and structural element where it has none. Without `keepElements` each element given
// up, once and ascending, is taken off the table's sides and its number set to 0. The number of elements
// given up and deleted (0 with `keepElements`), or -1 after "Cannot access memory handle." with the table as
// it was.
template <class Element>
int MergeStressEdgeDuplicates(std::vector<StressResultEdge>& edges, std::vector<Element>& elements,
                              bool keepElements);

// Puts the table in order by node pair (records of one pair keep their order) and merges the runs as
// above. The number of elements deleted, or -1 after a message with the table as it was.
template <class Element>
int SortStressResultEdgeList(std::vector<StressResultEdge>& edges, std::vector<Element>& elements,
                             bool keepElements);

// ---- Implementation ------------------------------------------------------------------------------------

namespace detail {

template <class Element>
const Element* ElementOf(const std::vector<Element>& elements, int number) {
    if (number < 1 || number > static_cast<int>(elements.size())) return nullptr;
    const Element& e = elements[static_cast<std::size_t>(number - 1)];
    return e.number != 0 ? &e : nullptr;
}

template <class Element>
bool SameCorners(const Element& a, const Element& b) {
    std::int32_t ca[4], cb[4];
    std::copy(a.nodes, a.nodes + 4, ca);
    std::copy(b.nodes, b.nodes + 4, cb);
    std::sort(ca, ca + 4);
    std::sort(cb, cb + 4);
    return std::equal(ca, ca + 4, cb);
}

// The elements ordered: those whose corners differ from every element kept before them first, the
// repeats of a kept element's corners after them.
template <class Element>
std::vector<int> SeparateRepeatedElements(const std::vector<Element>& elements,
                                          const std::vector<int>& numbers) {
    std::vector<int> kept, repeats;
    for (const int n : numbers) {
        const Element* e = ElementOf(elements, n);
        const bool repeat = e != nullptr && std::any_of(kept.begin(), kept.end(), [&](int k) {
                                const Element* other = ElementOf(elements, k);
                                return other != nullptr && SameCorners(*e, *other);
                            });
        (repeat ? repeats : kept).push_back(n);
    }
    kept.insert(kept.end(), repeats.begin(), repeats.end());
    return kept;
}

// Takes the element off the sides it lies on; a side left without an element is removed.
template <class Element>
int DetachElement(std::vector<StressResultEdge>& edges, const Element& element) {
    std::vector<int> doomed;
    const std::int32_t* corner = element.nodes;
    for (int k = 0; k < 4 && corner[k] != 0; ++k) {
        const int next = k == 3 || corner[k + 1] == 0 ? corner[0] : corner[k + 1];
        int position = 0;
        if (!FindStressEdgeByNodes(corner[k], next, edges, position)) continue;
        StressResultEdge& edge = edges[static_cast<std::size_t>(position)];
        if (edge.element1 == element.number && edge.element2 != 0) {
            edge.element1 = edge.element2;
            edge.element2 = 0;
        } else if (edge.element2 == element.number) {
            edge.element2 = 0;
        } else if (edge.element1 == element.number) {
            doomed.push_back(position);
        }
    }
    return RemoveStressEdgeRecords(edges, doomed);
}

}  // namespace detail

inline int RemoveStressEdgeRecords(std::vector<StressResultEdge>& edges, const std::vector<int>& positions) {
    if (positions.empty()) return 1;
    try {
        std::vector<char> remove(edges.size(), 0);
        for (const int p : positions) {
            if (p >= 0 && p < static_cast<int>(edges.size())) remove[static_cast<std::size_t>(p)] = 1;
        }
        std::vector<StressResultEdge> kept;
        kept.reserve(edges.size());
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (!remove[i]) kept.push_back(edges[i]);
        }
        edges.swap(kept);
    } catch (const std::bad_alloc&) {
        return vh::framework::ReportCannotAccessMemory();
    }
    return 1;
}

template <class Element>
int MergeStressEdgeDuplicates(std::vector<StressResultEdge>& edges, std::vector<Element>& elements,
                              bool keepElements) {
    std::vector<int> givenUp;
    std::vector<StressResultEdge> merged;
    try {
        merged = edges;
        const auto fold = [&](StressResultEdge& kept, const StressResultEdge& other) {
            if (kept.element2 == 0 && other.element2 == 0) {
                const int a = kept.element1, b = other.element1;
                kept.element1 = std::min(a, b);
                kept.element2 = a == b ? 0 : std::max(a, b);
            } else {
                std::vector<int> numbers;
                for (const int e : {kept.element1, kept.element2, other.element1, other.element2}) {
                    if (e > 0 && std::find(numbers.begin(), numbers.end(), e) == numbers.end() &&
                        std::find(givenUp.begin(), givenUp.end(), e) == givenUp.end())
                        numbers.push_back(e);
                }
                std::sort(numbers.begin(), numbers.end());
                const std::vector<int> ordered = detail::SeparateRepeatedElements(elements, numbers);
                kept.element1 = !ordered.empty() ? ordered[0] : 0;
                kept.element2 = ordered.size() > 1 ? ordered[1] : 0;
                for (std::size_t i = 2; i < ordered.size(); ++i) givenUp.push_back(ordered[i]);
            }
            MergeStressSideData(kept.side, other.side);
            return true;
        };
        const std::ptrdiff_t kept =
            vh::framework::FoldEqualEdgePairs(std::span<StressResultEdge>(merged), fold);
        merged.erase(merged.begin() + kept, merged.end());
    } catch (const std::bad_alloc&) {
        vh::framework::ReportCannotAccessMemory();
        return -1;
    }
    edges.swap(merged);
    if (keepElements) return 0;
    std::sort(givenUp.begin(), givenUp.end());
    givenUp.erase(std::unique(givenUp.begin(), givenUp.end()), givenUp.end());
    int deleted = 0;
    for (const int number : givenUp) {
        if (detail::ElementOf(elements, number) == nullptr) continue;
        Element& element = elements[static_cast<std::size_t>(number - 1)];
        if (!detail::DetachElement(edges, element)) return -1;
        element.number = 0;
        ++deleted;
    }
    return deleted;
}

template <class Element>
int SortStressResultEdgeList(std::vector<StressResultEdge>& edges, std::vector<Element>& elements,
                             bool keepElements) {
    try {
        vh::framework::SortEdgesByNodes(edges);
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return -1;
    }
    return MergeStressEdgeDuplicates(edges, elements, keepElements);
}

}  // namespace vh::stress
