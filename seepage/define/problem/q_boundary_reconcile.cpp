/*
 * Brings the nodes' flux kinds back in line with the element sides in two passes over the shared
 * edge list. The first gathers flags from the sides ending at each node, then corrects or clears
 * nodes that already carry a flux kind. The second hands each boundary side's kind to its end and
 * mid-side nodes. The order matters: the second pass leaves nodes with a flux kind alone and so
 * relies on the first having corrected them. Both set one changed flag, which decides on a single
 * repaint.
 */
#include "seepage/define/problem/q_boundary_reconcile.h"

#include <new>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/edgelist/element_sides.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/messages.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// What the sides ending at one node say about its flux kind.
struct NodeSides {
    bool any = false;
    bool withBoundary = false;
    bool matchesUnitFlux = false;
    bool matchesUnitFluxElevation = false;
};

// The kind a boundary side gives its nodes: its function's type, q without a function, 0 when the
// number names no function.
int SideKind(const EdgeRecord& edge) {
    if (ScalarFields(edge).boundaryFunction == 0) return kBoundaryUnitFlux;
    // Function kinds count from 1 and the tables from 0, so kBoundaryFunction, 3, is found at
    // index 2.
    const FunctionRecord* f =
        g_functionTables[kBoundaryFunction - 1].Find(ScalarFields(edge).boundaryFunction);
    return f ? f->boundaryType : 0;
}

void ClearBoundary(NodeRecord& n) {
    ScalarFields(n).boundaryType = 0;
    auto& fields = ScalarFields(n);
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    fields.review = 0;
    fields.boundaryValue = 0;
}

// The flags only accumulate, so the sides may come in any order and one matching side is enough.
void NoteSide(NodeSides& sides, const EdgeRecord& edge) {
    sides.any = true;
    if (ScalarFields(edge).hasBoundary == 0) return;
    sides.withBoundary = true;
    const int kind = SideKind(edge);
    sides.matchesUnitFlux |= kind == kBoundaryUnitFlux;
    sides.matchesUnitFluxElevation |= kind == kBoundaryUnitFluxElevation;
}

class Reconciler {
  public:
    std::vector<NodeSides> sides;  // by node number
    bool changed = false;

    void CheckFluxNodes() {
        for (const EdgeRecord& edge : g_edges) {
            for (std::int32_t end : {edge.node1, edge.node2})
                if (g_nodes.Find(end)) NoteSide(sides[static_cast<std::size_t>(end)], edge);
        }
        for (NodeRecord& n : g_nodes.Slots()) {
            if (n.number == 0 || !IsUnitFluxKind(ScalarFields(n).boundaryType)) continue;
            const NodeSides& s = sides[static_cast<std::size_t>(n.number)];
            // A node that ends no side is left as it is, flux kind included.
            if (!s.any) continue;
            if (!s.withBoundary) {
                ClearBoundary(n);
            } else if (ScalarFields(n).boundaryType == kBoundaryUnitFlux ? s.matchesUnitFlux
                                                                         : s.matchesUnitFluxElevation) {
                continue;
            } else {
                // Only the kind is switched; value and functions stay. A q node whose boundary
                // sides are all q(H=el) becomes q(H=el), while a single q side among them would
                // have kept it q.
                ScalarFields(n).boundaryType = ScalarFields(n).boundaryType == kBoundaryUnitFlux
                                                   ? kBoundaryUnitFluxElevation
                                                   : kBoundaryUnitFlux;
            }
            changed = true;
        }
    }

    void GiveSideKinds() {
        for (const EdgeRecord& edge : g_edges) {
            if (ScalarFields(edge).hasBoundary == 0) continue;
            const int kind = SideKind(edge);
            Give(edge.node1, kind);
            Give(edge.node2, kind);
            for (std::int32_t element : {edge.element1, edge.element2})
                if (element != 0) Give(ElementSideMidsideNode(element, edge.node1, edge.node2), kind);
        }
    }

  private:
    // The first side to reach a node decides: once it holds a flux kind, a later side of the other
    // kind changes nothing. Any other condition on the node is wiped, value and functions
    // included, before the new kind goes in.
    void Give(std::int32_t number, int kind) {
        NodeRecord* n = g_nodes.Find(number);
        if (!n || IsUnitFluxKind(ScalarFields(*n).boundaryType)) return;
        ClearBoundary(*n);
        ScalarFields(*n).boundaryType = static_cast<std::uint8_t>(kind);
        changed = true;
    }
};

}  // namespace

int ReconcileQBoundaryNodes() {
    if (g_analysisView == kViewPlan) return 1;
    Reconciler r;
    try {
        // One entry more than there are node slots, so a node number equal to the slot count still
        // has its own entry. The memory is taken before the first change, so a failure leaves the
        // nodes untouched.
        r.sides.resize(g_nodes.Slots().size() + 1);
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kNotEnoughMemoryMessage);
    }
    r.CheckFluxNodes();
    r.GiveSideKinds();
    if (r.changed) vh::definecore::RepaintDrawing();
    return 1;
}

}  // namespace vh::seepage
