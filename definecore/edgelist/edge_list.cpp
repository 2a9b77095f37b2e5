/*
 * Keeps g_edges, the list of element sides, in step with the elements and nodes. A record holds
 * its two nodes in ascending order and its one or two elements, with 0 as the second when there is
 * only one. Lookup and insertion go by node pair and rely on the list's order, so after node
 * numbers change the records must be normalised and sorted before they are searched again. Sorting
 * ends in a merge of equal pairs, which may also remove surplus elements. What counts as a
 * condition on a side, and how it is moved or merged, is left to the active MeshFieldRules.
 */
#include "definecore/edgelist/edge_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/edgelist/edge_sort.h"
#include "framework/product/product_traits.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// A node whose condition belongs on the sides it lies on (see MeshFieldRules).
bool ConditionBelongsOnSides(const MeshFieldRules& rules, int number) {
    const NodeRecord* node = g_nodes.Find(number);
    return node != nullptr && rules.NodeConditionBelongsOnSides(*node);
}

// The sides of an element as (first corner, second corner): corner k to corner k+1, closing back to
// corner 1 after the last corner in use. A side whose two ends are the same node is no side.
template <class Visit>
void ForEachSide(const ElementRecord& element, Visit visit) {
    // Nodes 4, 7, 9, 0 give the sides 4-7, 7-9 and 9-4. With 4, 7, 9, 9 the side 9-9 is skipped
    // and the same three remain.
    const std::int32_t* corner = element.nodes;
    for (int k = 0; k < 4 && corner[k] != 0; ++k) {
        // Testing k == 3 first keeps corner[k + 1] inside the four nodes.
        const int next = (k == 3 || corner[k + 1] == 0) ? corner[0] : corner[k + 1];
        if (corner[k] != next) visit(corner[k], next);
    }
}

// A side found again by an element that is not on it yet: the element joins it, keeping the pair ascending.
// Returns true when the side already had two elements (the older second one is dropped).
bool AddElementToSide(EdgeRecord& edge, int element) {
    if (edge.element1 == element || edge.element2 == element) return false;
    const bool third = edge.element2 != 0;
    // The second element is set first because it needs the old element1. Element 3 joining a side
    // of 5 gives 3 and 5; element 4 joining that side gives 3 and 4, drops 5 and returns true.
    edge.element2 = std::max(edge.element1, element);
    edge.element1 = std::min(edge.element1, element);
    return third;
}

// Folds duplicate record `d` into the first record `f` of its run.
bool FoldDuplicateEdge(const MeshFieldRules& rules, EdgeRecord& f, const EdgeRecord& d,
                       std::vector<int>& elementsToRemove) {
    // One element on each record is the plain case: 8 and 3 become 3 and 8, while the same element
    // on both stays single.
    if (f.element2 == 0 && d.element2 == 0) {
        const int a = f.element1, b = d.element1;
        f.element1 = std::min(a, b);
        f.element2 = a == b ? 0 : std::max(a, b);
    } else {
        // Gathers up to four element numbers, leaving out zeros, repeats and elements already
        // marked for removal by an earlier run.
        std::vector<int> numbers;
        for (int e : {f.element1, f.element2, d.element1, d.element2}) {
            if (e > 0 && std::find(numbers.begin(), numbers.end(), e) == numbers.end() &&
                std::find(elementsToRemove.begin(), elementsToRemove.end(), e) == elementsToRemove.end()) {
                numbers.push_back(e);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> ordered;
        int kept = 0;
        if (!SeparateDuplicateElements(numbers.data(), static_cast<int>(numbers.size()), ordered, kept))
            return false;
        // A side has room for two elements, so those from the third place on are marked for
        // removal. Repeats were put last: of 2, 5 and 9, where 5 has the nodes of 2, the order is
        // 2, 9, 5, so the side keeps 2 and 9 and 5 goes.
        const int n = static_cast<int>(ordered.size());
        f.element1 = n > 0 ? ordered[0] : 0;
        f.element2 = n > 1 ? ordered[1] : 0;
        for (int i = 2; i < n; ++i) elementsToRemove.push_back(ordered[i]);
    }
    rules.MergeSideCondition(f, d);
    return true;
}

}  // namespace

// Returns -1 when a record could not be inserted, 1 when a side met a third element, otherwise 0.
// Without reset the sides are added to the present list; with null elements the whole element
// table is used and count is ignored.
int BuildEdgeList(bool reset, bool takeNodeFluxes, const ElementRecord* elements, int count) {
    if (reset) std::vector<EdgeRecord>().swap(g_edges);
    if (elements == nullptr) {
        elements = g_elements.Slots().data();
        count = g_elements.Count();
    }
    const MeshFieldRules& rules = ActiveMeshFieldRules();
    bool thirdElementMet = false;
    for (int i = 0; i < count; ++i) {
        const ElementRecord& element = elements[i];
        if (element.number == 0) continue;
        bool failed = false;
        ForEachSide(element, [&](int a, int b) {
            // ForEachSide cannot be stopped midway, so after a failure the element's other sides
            // are passed over here.
            if (failed) return;
            int position = 0;
            if (FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position)) {
                thirdElementMet |= AddElementToSide(g_edges[position], element.number);
                return;
            }
            EdgeRecord edge{std::min(a, b), std::max(a, b), element.number};
            // Only a new side takes a condition, and only when both ends carry one that belongs on
            // sides. That test also proves both nodes exist, so the Find results can be
            // dereferenced.
            if (takeNodeFluxes && ConditionBelongsOnSides(rules, a) && ConditionBelongsOnSides(rules, b)) {
                rules.TakeConditionFromNodes(edge, *g_nodes.Find(a), *g_nodes.Find(b));
            }
            // The position comes from the failed search just above, so inserting there keeps the
            // list in order.
            failed = !InsertEdgeRecord(g_edges, edge, position);
        });
        if (failed) return -1;
    }
    // Nodes are cleared only after the last side is built, because a node gives its condition to
    // several sides; clearing it earlier would leave the later ones without. After a failed
    // insertion this point is not reached and the nodes keep theirs.
    if (takeNodeFluxes) {
        for (NodeRecord& node : g_nodes.Slots()) {
            if (node.number != 0 && rules.NodeConditionBelongsOnSides(node))
                rules.ClearConditionTakenBySides(node);
        }
    }
    return thirdElementMet ? 1 : 0;
}

// The sums are a quick way to tell most different elements apart, and 64 bits hold them without
// overflow. Equal sums prove nothing, as 1, 4, 5, 6 and 2, 3, 5, 6 both give 16, so the sorted
// corners decide. Starting corner and direction do not matter.
bool SameFourNodes(const ElementRecord& a, const ElementRecord& b) {
    std::int64_t sumA = 0, sumB = 0;
    for (int k = 0; k < 4; ++k) {
        sumA += a.nodes[k];
        sumB += b.nodes[k];
    }
    if (sumA != sumB) return false;
    std::int32_t cornersA[4], cornersB[4];
    std::copy(a.nodes, a.nodes + 4, cornersA);
    std::copy(b.nodes, b.nodes + 4, cornersB);
    std::sort(cornersA, cornersA + 4);
    std::sort(cornersB, cornersB + 4);
    return std::equal(cornersA, cornersA + 4, cornersB);
}

// Puts the first element of each set of equal corners ahead and the repeats after them, both in
// input order, so ascending input keeps the lowest number. A number not found in the table counts
// as kept. On failure ordered is left as it was.
int SeparateDuplicateElements(const int* elementNumbers, int count, std::vector<int>& ordered,
                              int& keptCount) {
    try {
        std::vector<int> kept, repeats;
        for (int i = 0; i < count; ++i) {
            const ElementRecord* element = g_elements.Find(elementNumbers[i]);
            const bool repeat = element != nullptr && std::any_of(kept.begin(), kept.end(), [&](int k) {
                                    const ElementRecord* other = g_elements.Find(k);
                                    return other != nullptr && SameFourNodes(*element, *other);
                                });
            (repeat ? repeats : kept).push_back(elementNumbers[i]);
        }
        keptCount = static_cast<int>(kept.size());
        kept.insert(kept.end(), repeats.begin(), repeats.end());
        ordered.swap(kept);
    } catch (const std::bad_alloc&) {
        ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
        return 0;
    }
    return 1;
}

int DeleteEdgeRecords(const int* positions, int count) {
    if (count <= 0) return 1;
    const MeshFieldRules& rules = ActiveMeshFieldRules();
    bool removedBoundary = false;
    try {
        // Marking first lets the positions refer to the list as it was before deletion. A position
        // given twice removes one record, and one out of range is ignored.
        std::vector<char> remove(g_edges.size(), 0);
        for (int i = 0; i < count; ++i) {
            if (positions[i] >= 0 && positions[i] < static_cast<int>(g_edges.size()))
                remove[positions[i]] = 1;
        }
        // The survivors are gathered apart in their old order and swapped in last, so running out
        // of memory leaves the list unchanged.
        std::vector<EdgeRecord> kept;
        kept.reserve(g_edges.size());
        for (std::size_t i = 0; i < g_edges.size(); ++i) {
            if (!remove[i])
                kept.push_back(g_edges[i]);
            else if (rules.SideHasCondition(g_edges[i]))
                removedBoundary = true;
        }
        g_edges.swap(kept);
    } catch (const std::bad_alloc&) {
        return ReportCannotAccessMemory();
    }
    // Told only after the new list is in place, so the product sees the final sides.
    if (removedBoundary) ActiveDefineTraits().EdgeBoundariesRemoved();
    return 1;
}

// Takes slot indices from 0, not element numbers. The elements must still have their numbers and
// nodes, as their sides are found from these.
int RemoveEdgesOfElements(const int* elementSlotIndices, int count) {
    if (count <= 0) return 1;
    std::vector<int> doomed;
    try {
        for (int i = 0; i < count; ++i) {
            const int slot = elementSlotIndices[i];
            if (slot < 0 || slot >= g_elements.Count()) continue;
            const ElementRecord& element = g_elements.Slots()[slot];
            const int e = element.number;
            if (e == 0) continue;
            ForEachSide(element, [&](int a, int b) {
                int position = 0;
                if (!FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position))
                    return;
                EdgeRecord& edge = g_edges[position];
                // A shared side only loses this element, the other moving to first place. If 3 and
                // 5 share a side and both are removed, 3 leaves it with 5 alone, and then 5 has it
                // deleted.
                if (edge.element2 != 0) {
                    if (edge.element1 == e) {
                        edge.element1 = edge.element2;
                        edge.element2 = 0;
                    } else if (edge.element2 == e) {
                        edge.element2 = 0;
                    }
                } else if (edge.element1 == e) {
                    // A side is deleted only by the element that owns it.
                    doomed.push_back(position);
                }
            });
        }
    } catch (const std::bad_alloc&) {
        return ReportCannotAccessMemory();
    }
    // Deletion waits until the loop is done, because removing records earlier would shift the
    // positions already collected.
    return DeleteEdgeRecords(doomed.data(), static_cast<int>(doomed.size()));
}

int RemoveEdgesOfElement(int elementSlotIndex) {
    return RemoveEdgesOfElements(&elementSlotIndex, 1);
}

// Equal node pairs must stand next to each other, which SortEdgeList sees to. Returns the number
// of elements removed, or -1 on failure.
int MergeDuplicateEdges() {
    const MeshFieldRules& rules = ActiveMeshFieldRules();
    std::vector<int> elementsToRemove;
    bool removedBoundary = false;
    std::ptrdiff_t kept = 0;
    try {
        kept = FoldEqualEdgePairs(std::span<EdgeRecord>(g_edges), [&](EdgeRecord& f, const EdgeRecord& d) {
            removedBoundary |= rules.SideHasCondition(d);
            return FoldDuplicateEdge(rules, f, d, elementsToRemove);
        });
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (kept < 0) return -1;
    // The folded records now fill the front of the list; the rest is left over from the fold.
    g_edges.erase(g_edges.begin() + kept, g_edges.end());
    if (removedBoundary) ActiveDefineTraits().EdgeBoundariesRemoved();
    std::sort(elementsToRemove.begin(), elementsToRemove.end());
    elementsToRemove.erase(std::unique(elementsToRemove.begin(), elementsToRemove.end()),
                           elementsToRemove.end());
    int removed = 0;
    for (int number : elementsToRemove) {
        if (!g_elements.InUse(number)) continue;
        // The sides go before the number is cleared, since a slot with number 0 would be skipped
        // and its sides left behind. Element 12 sits in slot index 11, hence the minus 1.
        if (!RemoveEdgesOfElement(number - 1)) return -1;
        g_elements.Slot(number).number = 0;
        ++removed;
    }
    return removed;
}

int SortEdgeList() {
    if (g_edges.empty()) return 0;
    // Most callers hand over a list that is still in order (only element numbers changed): then only the
    // merge has work to do.
    if (!std::is_sorted(g_edges.begin(), g_edges.end(), EdgeBeforeByNodes<EdgeRecord>)) {
        try {
            SortEdgesByNodes(g_edges);
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
            return -1;
        }
    }
    return MergeDuplicateEdges();
}

// Puts the order right inside each record only; the records themselves keep their places until
// SortEdgeList runs.
int NormalizeEdgeOrder() {
    for (EdgeRecord& edge : g_edges) {
        if (edge.node2 < edge.node1) std::swap(edge.node1, edge.node2);
        if (edge.element2 < edge.element1) std::swap(edge.element1, edge.element2);
        // The swap above puts a missing second element first, turning 7 and 0 into 0 and 7; this
        // moves 7 back to first place.
        if (edge.element1 == 0 && edge.element2 != 0) {
            edge.element1 = edge.element2;
            edge.element2 = 0;
        }
    }
    return 1;
}

int NodeHasEdgeBoundary(int nodeNumber) {
    const MeshFieldRules& rules = ActiveMeshFieldRules();
    return std::any_of(g_edges.begin(), g_edges.end(), [&](const EdgeRecord& edge) {
        return rules.SideHasCondition(edge) && (edge.node1 == nodeNumber || edge.node2 == nodeNumber);
    });
}

int RebuildEdgeListKeepingBoundaries() {
    // The old list is set aside whole: its boundaries are carried over, and it comes back if the build fails.
    std::vector<EdgeRecord> old;
    old.swap(g_edges);
    const MeshFieldRules& rules = ActiveMeshFieldRules();
    const bool anyBoundary = std::any_of(
        old.begin(), old.end(), [&](const EdgeRecord& edge) { return rules.SideHasCondition(edge); });
    std::vector<char> losesKind;
    try {
        // Indexed by node number, so it needs one entry more than the node count; entry 0 stays
        // unused.
        losesKind.assign(static_cast<std::size_t>(g_nodes.Count()) + 1, 0);
    } catch (const std::bad_alloc&) {
        old.swap(g_edges);
        return ReportCannotAccessMemory();
    }
    // Marks the nodes whose condition belongs on sides; a mark is taken off below when a side with
    // a condition is found again at the node. If the old list had no conditions, no node is marked
    // and none is changed.
    if (anyBoundary) {
        for (const NodeRecord& node : g_nodes.Slots()) {
            if (node.number != 0 && rules.NodeConditionBelongsOnSides(node)) losesKind[node.number] = 1;
        }
    }
    // Conditions are not taken from the nodes here, because the old sides supply them below.
    const int result = BuildEdgeList(true, false, nullptr, 0);
    if (result == -1) {
        old.swap(g_edges);
        return result;
    }
    for (const EdgeRecord& saved : old) {
        if (!rules.SideHasCondition(saved)) continue;
        int position = 0;
        if (!FindEdgeByNodes(saved.node1, saved.node2, g_edges.data(), static_cast<int>(g_edges.size()),
                             position)) {
            continue;
        }
        EdgeRecord& edge = g_edges[position];
        // Only the condition fields are carried over; the element numbers come from the new build.
        // A saved side that no longer exists loses its condition.
        edge.fields = saved.fields;
        for (int end : {edge.node1, edge.node2}) {
            if (end >= 0 && end < static_cast<int>(losesKind.size())) losesKind[end] = 0;
        }
    }
    for (int n = 1; n < static_cast<int>(losesKind.size()); ++n) {
        // If side 4-7 was the only one at node 4 with a condition and is gone, node 4 is still
        // marked and loses its kind.
        if (losesKind[n]) rules.ClearSideKind(g_nodes.Slot(n));
    }
    return result;
}

}  // namespace vh::definecore
