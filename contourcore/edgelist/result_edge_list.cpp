#include "contourcore/edgelist/result_edge_list.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "framework/core/messages.h"

namespace vh::contourcore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;  // "Not enough memory available."
constexpr std::uint8_t kEdgeBoundaryType = 3;

int ReportNotEnoughMemory() {
    framework::ShowResourceMessage(framework::MessageOwner(), kNotEnoughMemoryMessage);
    return -1;
}

const ResultNode* UsedNode(const std::vector<ResultNode>& nodes, std::int32_t number) {
    if (number < 1 || number > static_cast<std::int64_t>(nodes.size())) return nullptr;
    const ResultNode& n = nodes[static_cast<std::size_t>(number) - 1];
    return n.number != 0 ? &n : nullptr;
}

// An element of a damaged file names a missing element slot or node; its sides stay out of the list, so
// that whoever follows the list from node to element to node never leaves the tables.
bool IsUsableElement(const ResultElement& element, const std::vector<ResultElement>& elements,
                     const std::vector<ResultNode>& nodes) {
    if (element.number < 1 || element.number > static_cast<std::int64_t>(elements.size())) return false;
    for (std::int32_t node : element.nodes) {
        if (node != 0 && UsedNode(nodes, node) == nullptr) return false;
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

bool EdgeBefore(const EdgeRecord& a, const EdgeRecord& b) {
    return framework::CompareEdgesByNodes(a, b) < 0;
}

// The sides counted out by their first node (node n's from starts[n] to starts[n + 1]) put in order by
// their second, stably.
void SortEachNodesSides(std::span<EdgeRecord> edges, const std::vector<std::size_t>& starts) {
    for (std::size_t node = 0; node + 1 < starts.size(); ++node) {
        const auto first = edges.begin() + static_cast<std::ptrdiff_t>(starts[node]);
        const auto last = edges.begin() + static_cast<std::ptrdiff_t>(starts[node + 1]);
        if (last - first > 32) {
            std::stable_sort(first, last, EdgeBefore);
            continue;
        }
        for (auto i = first + 1; i < last; ++i) {
            const EdgeRecord moved = *i;
            auto j = i;
            for (; j != first && moved.node2 < (j - 1)->node2; --j) *j = *(j - 1);
            *j = moved;
        }
    }
}

// Stable order by (node1, node2). The sides are counted out by their first node, whose number the node
// table bounds, and each node's few sides are then put in order by the second: a million elements' sides
// in a fraction of the time a general sort takes.
void SortEdgesByNodes(std::vector<EdgeRecord>& edges) {
    if (edges.empty()) return;
    const auto [low, high] =
        std::minmax_element(edges.begin(), edges.end(),
                            [](const EdgeRecord& a, const EdgeRecord& b) { return a.node1 < b.node1; });
    // Numbers far past the list's size would only make the count table large: left to the general sort.
    if (low->node1 < 0 || static_cast<std::size_t>(high->node1) > 4 * edges.size() + 1024) {
        std::stable_sort(edges.begin(), edges.end(), EdgeBefore);
        return;
    }
    std::vector<std::size_t> starts(static_cast<std::size_t>(high->node1) + 2, 0);
    for (const EdgeRecord& edge : edges) ++starts[static_cast<std::size_t>(edge.node1) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<EdgeRecord> sorted(edges.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const EdgeRecord& edge : edges) sorted[next[static_cast<std::size_t>(edge.node1)]++] = edge;
    SortEachNodesSides(sorted, starts);
    edges.swap(sorted);
}

// Folds the records of one side in a sorted list into its first, `kept` records left at the front; true
// when a side met a third element.
bool MergeSortedSides(std::span<EdgeRecord> edges, std::size_t& kept) {
    bool third = false;
    kept = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (kept > 0 && framework::CompareEdgesByNodes(edges[kept - 1], edges[i]) == 0) {
            for (std::int32_t element : {edges[i].element1, edges[i].element2}) {
                if (element != 0) third |= AddElementToSide(edges[kept - 1], element);
            }
        } else {
            edges[kept++] = edges[i];
        }
    }
    return third;
}

bool MergeSortedEdges(std::vector<EdgeRecord>& edges) {
    std::size_t kept = 0;
    const bool third = MergeSortedSides(edges, kept);
    edges.resize(kept);
    return third;
}

// Sorts an appended list and folds the records of one side into its first (stable, so a side that was in
// the list before keeps its boundary). -1 after a message, 1 when a side met a third element, else 0.
int SortAndMergeEdges(std::vector<EdgeRecord>& edges) {
    try {
        SortEdgesByNodes(edges);
    } catch (const std::bad_alloc&) {
        return ReportNotEnoughMemory();
    }
    return MergeSortedEdges(edges) ? 1 : 0;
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
        const ResultNode& first = *UsedNode(nodes, a);
        const ResultNode& second = *UsedNode(nodes, b);
        if (moveBoundaries && first.boundaryType == kEdgeBoundaryType &&
            second.boundaryType == kEdgeBoundaryType) {
            edge = SetThermalEdgeBoundaryFromNodes(edge, first, second,
                                                   UsedNode(nodes, element.nodes[side + 4]));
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
        SortEachNodesSides(counted, starts);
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
