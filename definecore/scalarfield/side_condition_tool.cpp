/*
 * Keeps the last boundary settings and writes them into the sides whose two corners are marked.
 * ApplyEdgeBoundaryCondition offers each side of the elements with an active material to
 * ApplyToSide, which puts the numbers on the edge record and, through TakeEdgeKind, only the kind
 * on the nodes. The edge list must therefore be built beforehand.
 */
#include "definecore/scalarfield/side_condition_tool.h"

#include <cstdint>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"

namespace vh::definecore {

// ApplyNodeBoundaryCondition reads these too, so a change here affects both tools.
BoundaryToolSettings g_lastBoundarySettings;

namespace {

bool IsMarked(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && n->mark != 0;
}

// Zeroes the node's value and functions because the side now holds them; the concentration stays.
void TakeEdgeKind(std::int32_t number, const BoundaryToolSettings& s, bool takesReview) {
    NodeRecord* n = g_nodes.Find(number);
    if (!n) return;
    ScalarNodeFields& fields = ScalarFields(*n);
    fields.boundaryValue = 0;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    fields.boundaryType = s.type;
    if (takesReview) fields.review = s.review;
}

// The side from corner k to the next corner of the element, when both are marked and the side is in the
// edge list: it takes the condition. True when it did.
bool ApplyToSide(const ElementRecord& e, int k, int corners, const BoundaryToolSettings& s,
                 bool takesReview) {
    const std::int32_t a = e.nodes[k];
    const std::int32_t b = e.nodes[(k + 1) % corners];
    if (!IsMarked(a) || !IsMarked(b)) return false;
    int position = 0;
    // Found before anything is written, so an unlisted side leaves its nodes unchanged.
    if (!FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position)) return false;
    ScalarEdgeFields& edge = ScalarFields(g_edges[static_cast<std::size_t>(position)]);
    edge.value = s.value;
    edge.boundaryFunction = s.function;
    edge.modifierFunction = s.modifier;
    edge.hasBoundary = 1;
    TakeEdgeKind(a, s, takesReview);
    TakeEdgeKind(b, s, takesReview);
    // Slot 4 + k belongs to the side from corner k; 0 there means no mid-side node.
    if (e.nodes[4 + k] != 0) TakeEdgeKind(e.nodes[4 + k], s, takesReview);
    return true;
}

}  // namespace

void ResetBoundaryToolSettings() {
    // Saved first, since the assignment below resets every field.
    const std::uint8_t modifier = g_lastBoundarySettings.modifier;
    g_lastBoundarySettings = BoundaryToolSettings{};
    g_lastBoundarySettings.modifier = modifier;
}

int ApplyEdgeBoundaryCondition(bool takesReview) {
    const BoundaryToolSettings& s = g_lastBoundarySettings;
    bool anySet = false;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || !MaterialIsActive(e.material)) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        // A side between two active elements is written from each, with the same result.
        for (int k = 0; k < corners; ++k)
            if (ApplyToSide(e, k, corners, s, takesReview)) anySet = true;
    }
    // Only after the last element, because the sides still to come read the same marks; it also
    // happens when no side was set.
    ClearNodeMarks();
    if (anySet) {
        RepaintDrawing();
        g_modified = 1;
    }
    return 1;
}

}  // namespace vh::definecore
