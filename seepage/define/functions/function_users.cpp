/*
 * Searches materials, nodes and element sides for the number of a function, and changes the
 * boundary conditions of those that name a boundary function when its type changes. The searches
 * serve both the refusal to delete and the question asked before re-typing. Re-typing branches on
 * the view and on the type at opening, because outside plan view unit fluxes are held by sides and
 * the other kinds by nodes. When sides lose their condition, the nodes are reconciled afterwards.
 */
#include "seepage/define/functions/function_users.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/problem/q_boundary_reconcile.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgUsedByMaterial = 1254;
constexpr int kMsgUsedByNode = 1255;
constexpr int kMsgUsedByEdge = 1260;

bool AnyMaterialNames(int kind, int number) {
    return std::any_of(SeepageMaterials().Slots().begin(), SeepageMaterials().Slots().end(),
                       [&](const MaterialRecord& m) {
                           // Slots with number 0 are free and may not count as users. The nodes
                           // are filtered the same way; the sides have no such test.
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

// The modifier function goes too; left behind, it would still count as a use and block its
// deletion.
void ClearNodeBoundary(NodeRecord& n) {
    auto& fields = ScalarFields(n);
    fields.boundaryValue = 0;
    fields.boundaryType = kBoundaryNone;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    fields.review = kReviewNone;
}

void RetypeNodes(int number, int newType) {
    // In plan view a unit flux may stay on nodes, so there the new type is simply written.
    const bool offTheNodes = !IsPlanView() && IsUnitFluxKind(newType);
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0 || ScalarFields(n).boundaryFunction != number) continue;
        if (offTheNodes) {
            ClearNodeBoundary(n);
            continue;
        }
        ScalarFields(n).boundaryType = static_cast<std::uint8_t>(newType);
        // A head condition keeps no modifier function, so the change of type drops it.
        if (IsHeadKind(newType)) ScalarFields(n).modifierFunction = 0;
    }
}

// Returns whether a side lost its condition.
bool TakeOffTheSides(int number) {
    bool cleared = false;
    for (EdgeRecord& e : g_edges) {
        if (ScalarFields(e).boundaryFunction != number) continue;
        auto& fields = ScalarFields(e);
        fields.value = 0;
        fields.boundaryFunction = 0;
        fields.modifierFunction = 0;
        // The flag is cleared along with the value and both functions, so the side no longer
        // counts as having a condition.
        fields.hasBoundary = 0;
        cleared = true;
    }
    return cleared;
}

void RetypeSideEnds(int number, int newType) {
    for (const EdgeRecord& e : g_edges) {
        if (ScalarFields(e).boundaryFunction != number) continue;
        // The type is written on the end nodes, found by number; a number without a node is passed
        // over. A node shared by two such sides is written twice with the same type, which does no
        // harm.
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
            // Nodes are asked first, so a function named by both nodes and sides gives the node
            // message; the side message can appear once the nodes are free of it.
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
    // This branch runs even when the type is unchanged, and then writes the same type again.
    // Outside plan view, a head function stored as a unit flux comes here and its nodes are
    // cleared.
    if (IsPlanView() || !IsUnitFluxKind(typeAtOpening)) {
        RetypeNodes(number, newType);
        return 1;
    }
    // Reached outside plan view by a function that opened as a unit flux. Stored as a head, it
    // leaves its sides, and the result of the reconciling becomes the answer.
    if (!IsUnitFluxKind(newType)) return TakeOffTheSides(number) ? ReconcileQBoundaryNodes() : 1;
    if (newType != typeAtOpening) RetypeSideEnds(number, newType);
    return 1;
}

}  // namespace vh::seepage
