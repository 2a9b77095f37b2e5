/*
 * Brings the unit-flux display on nodes back in step with the sides in two passes over tables
 * shared by the whole problem. The first pass takes the type from nodes whose first side has no
 * boundary, the second gives it to the nodes of sides that have one. Clearing must come first,
 * because a node cleared on account of its first side may also end a boundary side and then gets
 * the type back.
 */
#include "definecore/scalarfield/unit_flux_reconcile.h"

#include <new>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/edgelist/element_sides.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"

namespace vh::definecore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;

// The review byte survives unless the rules count it as part of the boundary condition.
void ClearBoundary(const UnitFluxSides& rules, NodeRecord& n) {
    KeepOnlyUnitFluxType(rules, ScalarFields(n));
    ScalarFields(n).boundaryType = 0;
}

bool GiveUnitFlux(const UnitFluxSides& rules, std::int32_t number) {
    NodeRecord* n = g_nodes.Find(number);
    // A node that does not exist or already shows the type is left alone and reports no change, so
    // it causes no repaint.
    if (!n || ScalarFields(*n).boundaryType == rules.unitFluxType) return false;
    KeepOnlyUnitFluxType(rules, ScalarFields(*n));
    ScalarFields(*n).boundaryType = static_cast<std::uint8_t>(rules.unitFluxType);
    return true;
}

}  // namespace

int ReconcileUnitFluxNodes(const UnitFluxSides& rules) {
    if (rules.onNodes) return 1;
    std::vector<const EdgeRecord*> firstSide;
    try {
        // One entry more than there are slots lets a node number serve directly as index: 10 slots
        // give entries 0 to 10, with 0 unused.
        firstSide.assign(g_nodes.Slots().size() + 1, nullptr);
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kNotEnoughMemoryMessage);
    }
    for (const EdgeRecord& edge : g_edges) {
        for (std::int32_t end : {edge.node1, edge.node2}) {
            if (end < 1 || end >= static_cast<std::int32_t>(firstSide.size())) continue;
            if (!firstSide[static_cast<std::size_t>(end)]) firstSide[static_cast<std::size_t>(end)] = &edge;
        }
    }
    bool changed = false;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0 || ScalarFields(n).boundaryType != rules.unitFluxType) continue;
        const EdgeRecord* side = firstSide[static_cast<std::size_t>(n.number)];
        if (!side || ScalarFields(*side).hasBoundary != 0) continue;
        ClearBoundary(rules, n);
        changed = true;
    }
    for (const EdgeRecord& edge : g_edges) {
        if (ScalarFields(edge).hasBoundary == 0) continue;
        // The |= operator does not short-circuit, so the call is made even when changed is already
        // true.
        changed |= GiveUnitFlux(rules, edge.node1);
        changed |= GiveUnitFlux(rules, edge.node2);
        for (std::int32_t element : {edge.element1, edge.element2})
            if (element != 0)
                changed |= GiveUnitFlux(rules, ElementSideMidsideNode(element, edge.node1, edge.node2));
    }
    if (changed) RepaintDrawing();
    return 1;
}

}  // namespace vh::definecore
