
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/page/shape_drawing.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

bool SameSide(const EdgeRecord& edge, int a, int b) {
    return (edge.node1 == a && edge.node2 == b) || (edge.node1 == b && edge.node2 == a);
}

// The side away from the pole: for an element infinite in both directions the side from corner 1 to
// corner 2 or from corner 1 to corner 4, for one direction the side from corner 4 to corner 1.
bool IsFarSideOf(const EdgeRecord& edge, int elementNumber) {
    const ElementRecord* element = g_elements.Find(elementNumber);
    if (!element || (element->xInfinity == 0 && element->yInfinity == 0)) return false;
    const std::int32_t* c = element->nodes;
    if (element->xInfinity != 0 && element->yInfinity != 0)
        return SameSide(edge, c[0], c[1]) || SameSide(edge, c[0], c[3]);
    return SameSide(edge, c[3], c[0]);
}

bool EdgeShown(const DrawingPass& pass, const EdgeRecord& edge) {
    if (!pass.IsPlacedNode(edge.node1) || !pass.IsPlacedNode(edge.node2)) return false;
    if (pass.NodeMarked(edge.node1) || pass.NodeMarked(edge.node2)) return true;
    return (pass.SidesBeyond(edge.node1) & pass.SidesBeyond(edge.node2)) == 0;
}

}  // namespace

void DrawSideLayer(DrawingPass& pass, bool boundaries, bool infinite) {
    if (!boundaries && !infinite) return;
    vh::DeviceContext& dc = pass.Dc();
    dc.SetBkMode(OPAQUE);
    const SymbolSizes& sizes = pass.Sizes();
    for (const EdgeRecord& edge : g_edges) {
        const bool boundary = boundaries && ScalarFields(edge).hasBoundary != 0;
        if (!boundary && !infinite) continue;
        // where it lies first: it rules out far more sides than their kind does, and at less cost
        if (!EdgeShown(pass, edge)) continue;
        const bool far = infinite && (IsFarSideOf(edge, edge.element1) || IsFarSideOf(edge, edge.element2));
        if (!boundary && !far) continue;
        const vh::Point a = pass.NodePosition(edge.node1);
        const vh::Point b = pass.NodePosition(edge.node2);
        if (!far) {
            pass.UsePen(vh::Pen{PS_SOLID, sizes.edgePenWidth, pass.Coloured(kDarkGreen)});
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            continue;
        }
        pass.UsePen(vh::Pen{PS_DASH, 1, boundary ? pass.Coloured(kDarkGreen) : kBlack});
        vh::framework::DrawThickDeviceLine(dc, pass.Mapping(), a.x, a.y, b.x, b.y, sizes.edgeLinePixels);
    }
}

}  // namespace vh::definecore
