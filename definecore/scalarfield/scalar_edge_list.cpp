/*
 * Turns elements into a list of sides sorted by node pair, each with its neighbouring elements,
 * and hands the nodes' unit fluxes over to the sides. For every side of an element the list is
 * searched: a hit gets the element through AddElementToSide, a miss yields the position where the
 * new record is inserted, so the order holds throughout. Append mode skips the search and sorts
 * once at the end. The nodes give up their fluxes only after the last element.
 */
#include "definecore/scalarfield/scalar_edge_list.h"

#include <algorithm>
#include <new>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/edgelist/edge_search.h"

namespace vh::definecore {

namespace {

bool HasUnitFlux(const UnitFluxSides& rules, const NodeRecord* node) {
    return node != nullptr && ScalarFields(*node).boundaryType == rules.unitFluxType;
}

// The new side between the corners takes their flux, from the mid-side node when there is one.
void TakeUnitFlux(EdgeRecord& edge, const NodeRecord& corner, const NodeRecord& other,
                  const NodeRecord* mid) {
    ScalarEdgeFields& q = ScalarFields(edge);
    const ScalarNodeFields& from = ScalarFields(mid != nullptr ? *mid : corner);
    // Corner values 2 and 5 without a mid-side node give 3.5; the functions cannot be averaged and
    // come from the first corner.
    q.value = mid != nullptr ? from.boundaryValue
                             : static_cast<float>((static_cast<double>(ScalarFields(corner).boundaryValue) +
                                                   ScalarFields(other).boundaryValue) /
                                                  2.0);
    q.boundaryFunction = from.boundaryFunction;
    q.modifierFunction = from.modifierFunction;
    q.hasBoundary = 1;
}

// Notes the element on a side already listed; true when the side had two elements before.
bool AddElementToSide(EdgeRecord& edge, int element) {
    const bool third = edge.element2 != 0;
    // The smaller number goes first: element 3 joining 5 gives 3 and 5, and a third element 8 then
    // gives 3 and 8. An element1 of 0 means the side had no element yet, so the new one takes that
    // place.
    const int smaller = std::min(edge.element1, element);
    const int larger = std::max(edge.element1, element);
    if (smaller == 0) {
        edge.element1 = larger;
        edge.element2 = 0;
    } else {
        edge.element1 = smaller;
        edge.element2 = larger;
    }
    return third;
}

}  // namespace

int BuildScalarEdgeList(ProblemState& problem, const UnitFluxSides& rules, bool rebuild, bool handOver,
                        bool append, const ElementRecord* elements, int count) {
    std::vector<EdgeRecord>& edges = MeshOf(problem.tables).edges;
    auto& nodes = MeshOf(problem.tables).nodes;
    const bool takeFluxes = handOver && !rules.onNodes;
    // The caller's count is replaced as well, so it has no effect when `elements` is null.
    if (elements == nullptr) {
        elements = MeshOf(problem.tables).elements.Slots().data();
        count = MeshOf(problem.tables).elements.Count();
    }
    bool thirdElementMet = false;
    try {
        if (rebuild) std::vector<EdgeRecord>().swap(edges);
        for (int i = 0; i < count; ++i) {
            const ElementRecord& e = elements[i];
            if (e.number == 0) continue;
            for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
                const int from = e.nodes[k];
                // The last corner closes the ring: in a triangle k = 2 finds slot 3 empty and
                // returns to corner 0. Testing k == 3 first keeps slot 4, a mid-side node, from
                // being taken for a corner.
                const int to = k == 3 || e.nodes[k + 1] == 0 ? e.nodes[0] : e.nodes[k + 1];
                int position = static_cast<int>(edges.size());
                // Append mode never looks up a side, so it lists shared sides once per element and
                // cannot return 1.
                if (!append && vh::framework::FindEdgeByNodes(from, to, edges.data(),
                                                              static_cast<int>(edges.size()), position)) {
                    thirdElementMet |= AddElementToSide(edges[static_cast<std::size_t>(position)], e.number);
                    continue;
                }
                EdgeRecord edge;
                // Storing the smaller node first gives neighbours that run along the side in
                // opposite directions the same pair: 7 to 4 and 4 to 7 both become 4 and 7.
                edge.node1 = std::min(from, to);
                edge.node2 = std::max(from, to);
                edge.element1 = e.number;
                const NodeRecord* corner = nodes.Find(from);
                const NodeRecord* other = nodes.Find(to);
                // HasUnitFlux is false for a null node, so both corners can be dereferenced after
                // it.
                if (takeFluxes && HasUnitFlux(rules, corner) && HasUnitFlux(rules, other))
                    TakeUnitFlux(edge, *corner, *other, nodes.Find(e.nodes[k + 4]));
                if (append)
                    edges.push_back(edge);
                else if (!vh::framework::InsertEdgeRecord(edges, edge, position))
                    return -1;
            }
        }
    } catch (const std::bad_alloc&) {
        // The sides added so far stay in the list, but the nodes still hold their fluxes, since
        // the return comes before they are stripped.
        vh::framework::ReportCannotAccessMemory();
        return -1;
    }
    // Has to wait until all elements are done: a corner passes its value to each new flux side
    // that meets there, and stripping it earlier would give the later ones 0.
    if (takeFluxes) {
        for (NodeRecord& node : nodes.Slots()) {
            if (node.number != 0 && HasUnitFlux(rules, &node))
                KeepOnlyUnitFluxType(rules, ScalarFields(node));
        }
    }
    if (append) {
        // Stable, so records with the same node pair keep the order in which they were added.
        std::stable_sort(edges.begin(), edges.end(), [](const EdgeRecord& a, const EdgeRecord& b) {
            return vh::framework::CompareEdgesByNodes(a, b) < 0;
        });
    }
    return thirdElementMet ? 1 : 0;
}

}  // namespace vh::definecore
