#include "contourcore/edgelist/result_edge_list.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "framework/core/messages.h"
#include "framework/edgelist/edge_sort.h"

namespace vh::contourcore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;  // "Not enough memory available."
constexpr std::uint8_t kEdgeBoundaryType = 3;

int ReportNotEnoughMemory() {
    framework::ShowResourceMessage(framework::MessageOwner(), kNotEnoughMemoryMessage);
    return -1;
}

// An element of a damaged file names a missing element slot or node; its sides stay out of the list, so
// that whoever follows the list from node to element to node never leaves the tables.
bool IsUsableElement(const ResultElement& element, const std::vector<ResultElement>& elements,
                     const std::vector<ResultNode>& nodes) {
    if (element.number < 1 || element.number > static_cast<std::int64_t>(elements.size())) return false;
    for (std::int32_t node : element.nodes) {
        if (node != 0 && UsedResultNode(nodes, node) == nullptr) return false;
    }
    return true;
}

// The sides of an element as (side, first corner, second corner): corner slot j to the next corner, the
// last corner in use closing back to slot 1. A side whose two ends are the same node is no side.
template <class Visit>
void ForEachSide(const ResultElement& element, Visit visit) {
    const std::int32_t* corner = element.nodes;
    for (int j = 0; j < 4 && corner[j] != 0; ++j) {
        const std::int32_t next = (j == 3 || corner[j + 1] == 0) ? corner[0] : corner[j + 1];
        if (corner[j] != next) visit(j, corner[j], next);
    }
}

int SideCount(const ResultElement& element) {
    int sides = 0;
    ForEachSide(element, [&](int, std::int32_t, std::int32_t) { ++sides; });
    return sides;
}

// A side met again by an element not yet on it: the smaller number goes first. True when the side already
// had two elements (a mesh fault); the older second element is then dropped.
bool AddElementToSide(EdgeRecord& edge, std::int32_t element) {
    if (edge.element1 == element || edge.element2 == element) return false;
    if (edge.element1 == 0) {
        edge.element1 = element;
        return false;
    }
    const bool third = edge.element2 != 0;
    edge.element2 = std::max(edge.element1, element);
    edge.element1 = std::min(edge.element1, element);
    return third;
}

// The fold of a duplicate side: its elements join the record that stays; `third` is set when the side
// meets a third element.
auto JoinElementsOf(bool& third) {
    return [&third](EdgeRecord& first, const EdgeRecord& duplicate) {
        for (std::int32_t element : {duplicate.element1, duplicate.element2}) {
            if (element != 0) third |= AddElementToSide(first, element);
        }
        return true;
    };
}

// Folds the records of one side in a sorted list into its first, `kept` records left at the front; true
// when a side met a third element.
bool MergeSortedSides(std::span<EdgeRecord> edges, std::size_t& kept) {
    bool third = false;
    kept = static_cast<std::size_t>(framework::FoldEqualEdgePairs(edges, JoinElementsOf(third)));
    return third;
}

// Sorts an appended list and folds the records of one side into its first (stable, so a side that was in
// the list before keeps its boundary). -1 after a message, 1 when a side met a third element, else 0.
int SortAndMergeEdges(std::vector<EdgeRecord>& edges) {
    bool third = false;
    try {
        framework::SortAndMergeEdges(edges, JoinElementsOf(third));
    } catch (const std::bad_alloc&) {
        return ReportNotEnoughMemory();
    }
    return third ? 1 : 0;
}

}  // namespace

EdgeRecord SetThermalEdgeBoundaryFromNodes(EdgeRecord edge, const ResultNode& first, const ResultNode& second,
                                           const ResultNode* midSide) {
    if (midSide != nullptr && midSide->number != 0) {
        edge.value = midSide->boundaryValue;
        edge.boundaryFunction = midSide->boundaryFunction;
        edge.modifierFunction = midSide->modifierFunction;
    } else {
        edge.value =
            static_cast<float>((static_cast<double>(first.boundaryValue) + second.boundaryValue) * 0.5);
        edge.boundaryFunction = first.boundaryFunction;
        edge.modifierFunction = first.modifierFunction;
    }
    edge.hasBoundary = 1;
    return edge;
}

int BuildResultEdgeList(std::vector<EdgeRecord>& edges, std::vector<ResultNode>& nodes,
                        const std::vector<ResultElement>& elements, const ResultEdgeBuildOptions& options,
                        const ResultElement* list, int count) {
    if (options.rebuild) std::vector<EdgeRecord>().swap(edges);
    const ResultElement* given = list != nullptr ? list : elements.data();
    const std::size_t givenCount =
        list != nullptr ? static_cast<std::size_t>(std::max(count, 0)) : elements.size();
    auto usable = [&](const ResultElement& element) {
        return element.number != 0 && IsUsableElement(element, elements, nodes);
    };

    // Sized once from the mesh, for every side of every usable element: no insertion below moves the list,
    // and positions stay within the int the search works with.
    std::size_t sides = 0;
    for (std::size_t i = 0; i < givenCount; ++i) {
        if (usable(given[i])) sides += static_cast<std::size_t>(SideCount(given[i]));
    }
    if (sides > static_cast<std::size_t>(INT_MAX) - edges.size()) return ReportNotEnoughMemory();

    const bool moveBoundaries = options.takeBoundaries && !options.planView;
    auto makeEdge = [&](const ResultElement& element, int side, std::int32_t a, std::int32_t b) {
        EdgeRecord edge;
        edge.node1 = std::min(a, b);
        edge.node2 = std::max(a, b);
        edge.element1 = element.number;
        const ResultNode& first = *UsedResultNode(nodes, a);
        const ResultNode& second = *UsedResultNode(nodes, b);
        if (moveBoundaries && first.boundaryType == kEdgeBoundaryType &&
            second.boundaryType == kEdgeBoundaryType) {
            edge = SetThermalEdgeBoundaryFromNodes(edge, first, second,
                                                   UsedResultNode(nodes, element.nodes[side + 4]));
        }
        return edge;
    };
    bool third = false;
    if (edges.empty()) {
        // A list made anew: the sides are counted out by their lower node straight into their places, then
        // each node's few sides put in order; kept sorted side by side, a mesh of a million elements took
        // seconds of searching and moving, and sorted at the end twice the memory.
        std::vector<std::size_t> starts, next;
        // Every slot is written once below: storage left as it comes, not cleared first.
        std::unique_ptr<std::byte[]> storage;
        try {
            starts.assign(nodes.size() + 2, 0);
            for (std::size_t i = 0; i < givenCount; ++i) {
                if (!usable(given[i])) continue;
                ForEachSide(given[i], [&](int, std::int32_t a, std::int32_t b) {
                    ++starts[static_cast<std::size_t>(std::min(a, b)) + 1];
                });
            }
            for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
            next.assign(starts.begin(), starts.end() - 1);
            storage.reset(new std::byte[sides * sizeof(EdgeRecord)]);
        } catch (const std::bad_alloc&) {
            return ReportNotEnoughMemory();
        }
        EdgeRecord* const slots = reinterpret_cast<EdgeRecord*>(storage.get());
        for (std::size_t i = 0; i < givenCount; ++i) {
            const ResultElement& element = given[i];
            if (!usable(element)) continue;
            ForEachSide(element, [&](int side, std::int32_t a, std::int32_t b) {
                std::construct_at(slots + next[static_cast<std::size_t>(std::min(a, b))]++,
                                  makeEdge(element, side, a, b));
            });
        }
        const std::span<EdgeRecord> counted(slots, sides);
        framework::SortEdgesWithinFirstNodes(counted, starts);
        std::size_t kept = 0;
        third = MergeSortedSides(counted, kept);
        try {
            edges.assign(slots, slots + kept);
        } catch (const std::bad_alloc&) {
            return ReportNotEnoughMemory();
        }
    } else {
        // Sized once from the mesh, for every side of every usable element: no insertion below moves the
        // list, and positions stay within the int the search works with.
        try {
            edges.reserve(edges.size() + sides);
        } catch (const std::bad_alloc&) {
            return ReportNotEnoughMemory();
        }
        for (std::size_t i = 0; i < givenCount; ++i) {
            const ResultElement& element = given[i];
            if (!usable(element)) continue;
            bool failed = false;
            ForEachSide(element, [&](int side, std::int32_t a, std::int32_t b) {
                if (failed) return;
                int position = static_cast<int>(edges.size());
                if (!options.append && FindEdgeByNodes(a, b, edges, position)) {
                    third |= AddElementToSide(edges[static_cast<std::size_t>(position)], element.number);
                    return;
                }
                failed = framework::InsertEdgeRecord(edges, makeEdge(element, side, a, b), position) == 0;
            });
            if (failed) return -1;
        }
        if (options.append) {
            const int merged = SortAndMergeEdges(edges);
            if (merged < 0) return -1;
            third |= merged == 1;
        }
    }

    if (moveBoundaries) {
        for (ResultNode& node : nodes) {
            if (node.number == 0 || node.boundaryType != kEdgeBoundaryType) continue;
            node.boundaryValue = 0.0f;
            node.boundaryFunction = 0;
            node.modifierFunction = 0;
        }
    }
    edges.shrink_to_fit();
    return third ? 1 : 0;
}

}  // namespace vh::contourcore
