/*
 * Finds out which materials, nodes and element sides name a function, and carries a changed
 * boundary-function type over to the nodes and sides that name it. The queries scan the global
 * tables and are turned into a message number, or 0 when nothing names the function. Retyping
 * takes one of two ways: outside plan view, a function that was a unit flux is followed through
 * the element sides, and in the remaining cases through the nodes. When sides lose their
 * condition, the node conditions are reconciled afterwards.
 */
#include "seepage/functions/function_users.h"

#include <algorithm>

#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/problem/boundary_kinds.h"
#include "seepage/problem/q_boundary_reconcile.h"
#include "seepage/problem/seepage_settings.h"
#include "seepage/problem/seepage_tables.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgUsedByMaterial = 1254;
constexpr int kMsgUsedByNode = 1255;
constexpr int kMsgUsedByEdge = 1260;

// A slot numbered 0 is passed over, so function numbers left in it do not count as a use. Any kind
// but the conductivity one is compared with the water-content number.
bool AnyMaterialNames(int kind, int number) {
    return std::any_of(SeepageMaterials().Slots().begin(), SeepageMaterials().Slots().end(),
                       [&](const MaterialRecord& m) {
                           if (m.number == 0) return false;
                           return kind == kConductivityFunction ? m.conductivityFunction == number
                                                                : m.waterContentFunction == number;
                       });
}

bool AnyNodeNames(int kind, int number) {
    return std::any_of(g_nodes.Slots().begin(), g_nodes.Slots().end(), [&](const NodeRecord& n) {
        if (n.number == 0) return false;
        return kind == kBoundaryFunction ? ScalarFields(n).boundaryFunction == number
                                         : ScalarFields(n).modifierFunction == number;
    });
}

bool AnyEdgeNames(int kind, int number) {
    return std::any_of(g_edges.begin(), g_edges.end(), [&](const EdgeRecord& e) {
        return kind == kBoundaryFunction ? ScalarFields(e).boundaryFunction == number
                                         : ScalarFields(e).modifierFunction == number;
    });
}

bool IsPlanView() {
    return g_analysisView == kViewPlan;
}

void ClearNodeBoundary(NodeRecord& n) {
    ScalarFields(n).boundaryValue = 0;
    ScalarFields(n).boundaryType = kBoundaryNone;
    ScalarFields(n).boundaryFunction = 0;
    ScalarFields(n).modifierFunction = 0;
    ScalarFields(n).review = kReviewNone;
}

void RetypeNodes(int number, int newType) {
    // Outside plan view a unit flux belongs to the element sides, so a node that names the
    // function loses its whole condition. Changing type 1 to 3 clears the nodes in a section, but
    // makes them type 3 in plan view.
    const bool offTheNodes = !IsPlanView() && IsUnitFluxKind(newType);
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0 || ScalarFields(n).boundaryFunction != number) continue;
        if (offTheNodes) {
            ClearNodeBoundary(n);
            continue;
        }
        ScalarFields(n).boundaryType = static_cast<std::uint8_t>(newType);
        // A modifier kept from an earlier flux type is dropped when the function becomes a head
        // type.
        if (IsHeadKind(newType)) ScalarFields(n).modifierFunction = 0;
    }
}

// Returns whether a side lost its condition.
bool TakeOffTheSides(int number) {
    bool cleared = false;
    for (EdgeRecord& e : g_edges) {
        if (ScalarFields(e).boundaryFunction != number) continue;
        ScalarFields(e).value = 0;
        ScalarFields(e).boundaryFunction = 0;
        ScalarFields(e).modifierFunction = 0;
        ScalarFields(e).hasBoundary = 0;
        cleared = true;
    }
    return cleared;
}

// The sides keep naming the function, so only the type held at their two end nodes has to follow,
// for instance from 3 to 5. An end the node table does not find is skipped.
void RetypeSideEnds(int number, int newType) {
    for (const EdgeRecord& e : g_edges) {
        if (ScalarFields(e).boundaryFunction != number) continue;
        for (int node : {e.node1, e.node2})
            if (NodeRecord* n = g_nodes.Find(node))
                ScalarFields(*n).boundaryType = static_cast<std::uint8_t>(newType);
    }
}

}  // namespace

int FunctionInUseMessage(int kind, int number) {
    switch (kind) {
        case kConductivityFunction:
        case kWaterContentFunction:
            return AnyMaterialNames(kind, number) ? kMsgUsedByMaterial : 0;
        case kBoundaryFunction:
        case kModifierFunction:
            // Nodes are asked first, so a function named by both a node and a side gives 1255 and
            // not 1260.
            if (AnyNodeNames(kind, number)) return kMsgUsedByNode;
            return AnyEdgeNames(kind, number) ? kMsgUsedByEdge : 0;
        default:
            return 0;
    }
}

bool NodeNamesBoundaryFunction(int number) {
    return AnyNodeNames(kBoundaryFunction, number);
}

bool EdgeNamesBoundaryFunction(int number) {
    return AnyEdgeNames(kBoundaryFunction, number);
}

int RetypeBoundaryFunctionUsers(int number, int typeAtOpening, int newType) {
    if (IsPlanView() || !IsUnitFluxKind(typeAtOpening)) {
        RetypeNodes(number, newType);
        return 1;
    }
    // Reconciling is needed only when a side was really cleared; its result then becomes the
    // result of the call.
    if (!IsUnitFluxKind(newType)) return TakeOffTheSides(number) ? ReconcileQBoundaryNodes() : 1;
    if (newType != typeAtOpening) RetypeSideEnds(number, newType);
    return 1;
}

}  // namespace vh::seepage
