#include "seepage/define/problem/node_boundary.h"

#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

bool IsMarked(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && n->mark != 0;
}

bool CarriesUnitFlux(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && IsUnitFluxKind(ScalarFields(*n).boundaryType);
}

void ClearBoundary(NodeRecord& n) {
    ScalarFields(n).boundaryType = 0;
    ScalarFields(n).boundaryFunction = 0;
    ScalarFields(n).modifierFunction = 0;
    ScalarFields(n).review = 0;
    ScalarFields(n).boundaryValue = 0;
}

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
void ReleaseSidesAtCorner(const ElementRecord& e, int k, int corners, bool planView) {
    const std::int32_t n = e.nodes[k];
    const int neighbourPositions[2] = {(k + corners - 1) % corners, (k + 1) % corners};
    for (int m : neighbourPositions) {
        const std::int32_t neighbour = e.nodes[m];
        // The side from corner k forward has its mid-side node at 4 + k, the side backward at 4 + m.
        const std::int32_t mid = e.nodes[4 + (m == (k + 1) % corners ? k : m)];
        RemoveEdgeBoundary(n, neighbour);
        if (!IsMarked(neighbour) && !planView && CarriesUnitFlux(neighbour) &&
            !NodeHasEdgeBoundary(neighbour))
            ClearBoundary(g_nodes.Slot(neighbour));
        if (mid != 0 && !IsMarked(mid) && !planView && CarriesUnitFlux(mid)) ClearBoundary(g_nodes.Slot(mid));
    }
}

void TakeSettings(NodeRecord& n) {
    const vh::definecore::BoundaryToolSettings& s = vh::definecore::g_lastBoundarySettings;
    auto& fields = ScalarFields(n);
    fields.boundaryValue = s.value;
    fields.boundaryType = s.type;
    fields.boundaryFunction = s.function;
    fields.modifierFunction = s.modifier;
    fields.review = s.review;
    fields.concentration = s.concentration;
}

}  // namespace

int ApplyNodeBoundaryCondition() {
    const bool planView = g_analysisView == kViewPlan;
    int set = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        for (int p = 0; p < kElementNodeSlots; ++p) {
            const std::int32_t number = e.nodes[p];
            if (!IsMarked(number)) continue;
            if (p >= 4) {
                const int k = p - 4;
                if (k >= corners) continue;
                std::int32_t a = 0, b = 0;
                SideCorners(e, k, corners, &a, &b);
                // It belongs to the flux side of its unmarked corners.
                if (!planView && !IsMarked(a) && !IsMarked(b) && CarriesUnitFlux(a) && CarriesUnitFlux(b))
                    continue;
            } else {
                if (p >= corners) continue;
                ReleaseSidesAtCorner(e, p, corners, planView);
            }
            TakeSettings(g_nodes.Slot(number));
            ++set;
        }
    }
    if (set > 0) {
        vh::definecore::RepaintDrawing();
        g_modified = 1;
    }
    return set;
}

}  // namespace vh::seepage
