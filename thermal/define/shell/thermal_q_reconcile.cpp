#include "thermal/define/shell/thermal_q_reconcile.h"

#include <new>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/edgelist/element_sides.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "thermal/define/problem/thermal_current_problem.h"
#include "thermal/define/problem/thermal_node_fields.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;

void ClearBoundary(NodeRecord& n) {
    auto& fields = ScalarFields(n);
    fields.boundaryType = kThermalNoBoundary;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    fields.boundaryValue = 0;
}

bool GiveUnitFlux(std::int32_t number) {
    NodeRecord* n = g_nodes.Find(number);
    if (!n || ScalarFields(*n).boundaryType == kThermalUnitFluxBoundary) return false;
    ClearBoundary(*n);
    ScalarFields(*n).boundaryType = kThermalUnitFluxBoundary;
    return true;
}

}  // namespace

int ReconcileThermalQBoundaryNodes() {
    if (ThermalUnitFluxesOnNodes()) return 1;
    std::vector<const EdgeRecord*> firstSide;
    try {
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
        if (n.number == 0 || ScalarFields(n).boundaryType != kThermalUnitFluxBoundary) continue;
        const EdgeRecord* side = firstSide[static_cast<std::size_t>(n.number)];
        if (!side || ScalarFields(*side).hasBoundary != 0) continue;
        ClearBoundary(n);
        changed = true;
    }
    for (const EdgeRecord& edge : g_edges) {
        if (ScalarFields(edge).hasBoundary == 0) continue;
        changed |= GiveUnitFlux(edge.node1);
        changed |= GiveUnitFlux(edge.node2);
        for (std::int32_t element : {edge.element1, edge.element2})
            if (element != 0)
                changed |= GiveUnitFlux(ElementSideMidsideNode(element, edge.node1, edge.node2));
    }
    if (changed) RepaintDrawing();
    return 1;
}

}  // namespace vh::thermal
