/*
 * Writes the last boundary settings into the marked nodes by walking the elements, because only an
 * element tells which side a node lies on. A marked corner first goes through
 * ReleaseSidesAtCorner, which takes the conditions off the two adjoining sides; a marked mid-side
 * node is passed over while it belongs to a flux side of unmarked corners. TakeSettings then
 * overwrites the node's fields. Node and edge records are edited in place, and the marks are only
 * read, so they must be set before the call.
 */
#include "definecore/scalarfield/node_condition_tool.h"

#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/scalarfield/side_condition_tool.h"

namespace vh::definecore {

namespace {

// True also proves that the record exists, which is why the callers go on to g_nodes.Slot(number)
// without a test of their own.
bool IsMarkedNode(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && n->mark != 0;
}

// Without an isUnitFluxKind rule no node counts as carrying a flux, so nothing is released or
// passed over on that account.
bool CarriesUnitFlux(const NodeConditionRules& rules, std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && rules.isUnitFluxKind && rules.isUnitFluxKind(ScalarFields(*n).boundaryType);
}

// The concentration is not touched here, whatever takesSecondValue says.
void ClearBoundary(const NodeConditionRules& rules, NodeRecord& n) {
    ScalarFields(n).boundaryType = 0;
    ScalarFields(n).boundaryFunction = 0;
    ScalarFields(n).modifierFunction = 0;
    if (rules.takesReview) ScalarFields(n).review = 0;
    ScalarFields(n).boundaryValue = 0;
}

// Only the condition fields are zeroed; the record stays in g_edges, so the positions of the other
// sides hold. A side that is not listed needs no work.
void RemoveEdgeBoundary(std::int32_t a, std::int32_t b) {
    int position = 0;
    if (!FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position)) return;
    EdgeRecord& edge = g_edges[static_cast<std::size_t>(position)];
    auto& fields = ScalarFields(edge);
    fields.value = 0;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    fields.hasBoundary = 0;
}

// The two corners of the side a mid-side position (4 + k) lies on.
void SideCorners(const ElementRecord& e, int k, int corners, std::int32_t* a, std::int32_t* b) {
    *a = e.nodes[k];
    *b = e.nodes[(k + 1) % corners];
}

// A corner takes a condition: the sides meeting there lose theirs, and unmarked flux neighbours (corner
// and mid-side) that now end no flux side lose their kind.
void ReleaseSidesAtCorner(const NodeConditionRules& rules, const ElementRecord& e, int k, int corners) {
    const bool planView = rules.unitFluxesOnNodes;
    const std::int32_t n = e.nodes[k];
    // Corner 0 of a triangle has the neighbours 2 and 1, with mid-side nodes at positions 6 and 4;
    // in a quadrilateral they are 3 and 1, with 7 and 4.
    const int neighbourPositions[2] = {(k + corners - 1) % corners, (k + 1) % corners};
    for (int m : neighbourPositions) {
        const std::int32_t neighbour = e.nodes[m];
        // The side from corner k forward has its mid-side node at 4 + k, the side backward at 4 + m.
        const std::int32_t mid = e.nodes[4 + (m == (k + 1) % corners ? k : m)];
        // Must come before the NodeHasEdgeBoundary test, or the side just released would still
        // count as a flux side of the neighbour. A plan view also clears the side but leaves the
        // neighbours' kinds alone.
        RemoveEdgeBoundary(n, neighbour);
        if (!IsMarkedNode(neighbour) && !planView && CarriesUnitFlux(rules, neighbour) &&
            !NodeHasEdgeBoundary(neighbour))
            ClearBoundary(rules, g_nodes.Slot(neighbour));
        // A mid-side node lies on this one side only, so no other flux side has to be ruled out.
        if (mid != 0 && !IsMarkedNode(mid) && !planView && CarriesUnitFlux(rules, mid))
            ClearBoundary(rules, g_nodes.Slot(mid));
    }
}

void TakeSettings(const NodeConditionRules& rules, NodeRecord& n) {
    const BoundaryToolSettings& s = g_lastBoundarySettings;
    auto& fields = ScalarFields(n);
    fields.boundaryValue = s.value;
    fields.boundaryType = s.type;
    fields.boundaryFunction = s.function;
    fields.modifierFunction = s.modifier;
    if (rules.takesReview) fields.review = s.review;
    if (rules.takesSecondValue) fields.concentration = s.concentration;
}

}  // namespace

int ApplyNodeBoundaryCondition(const NodeConditionRules& rules) {
    const bool planView = rules.unitFluxesOnNodes;
    int set = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        // Corners fill positions 0 to 3 and mid-side nodes those from 4, so the flux kinds
        // released by this element's corners are already gone when its mid-side nodes are tested.
        for (int p = 0; p < kElementNodeSlots; ++p) {
            const std::int32_t number = e.nodes[p];
            if (!IsMarkedNode(number)) continue;
            if (p >= 4) {
                const int k = p - 4;
                if (k >= corners) continue;
                std::int32_t a = 0, b = 0;
                SideCorners(e, k, corners, &a, &b);
                // It belongs to the flux side of its unmarked corners.
                if (!planView && !IsMarkedNode(a) && !IsMarkedNode(b) && CarriesUnitFlux(rules, a) &&
                    CarriesUnitFlux(rules, b))
                    continue;
            } else {
                if (p >= corners) continue;
                ReleaseSidesAtCorner(rules, e, p, corners);
            }
            TakeSettings(rules, g_nodes.Slot(number));
            // Counts writes: a marked corner shared by two elements adds 2.
            ++set;
        }
    }
    if (set > 0) {
        RepaintDrawing();
        g_modified = 1;
    }
    return set;
}

}  // namespace vh::definecore
