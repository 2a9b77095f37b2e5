/*
 * Draws the edges that carry a boundary condition or form the outer side of an infinite element.
 * One run over the edge table applies those two tests to each edge, and their results choose
 * between a solid and a dashed line. Node positions come from the drawing pass, so an edge with a
 * node not yet placed there is left out.
 */
#include <algorithm>

#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/shape_drawing.h"

using vh::framework::kBlack;
using vh::framework::kDarkGreen;

namespace vh::contourcore {

namespace {

// Direction does not count: an edge stored as 5-8 matches an element side listed as 8-5.
bool SameSide(int a, int b, int n1, int n2) {
    return (a == n1 && b == n2) || (a == n2 && b == n1);
}

// Whether the side n1-n2 is the outer side of an infinite element: sides 1-2 and 4-1 of one infinite in
// both directions, side 1-4 of one infinite in one.
bool IsOuterSideOf(int elementNumber, int n1, int n2) {
    const std::vector<ResultElement>& elements = g_resultProblem.elements;
    // A number outside the table, 0 included, names no element, so that neighbour adds nothing to
    // the edge.
    if (elementNumber < 1 || elementNumber > static_cast<int>(elements.size())) return false;
    const ResultElement& e = elements[static_cast<std::size_t>(elementNumber - 1)];
    if (e.number == 0 || (e.xInfinity == 0 && e.yInfinity == 0)) return false;
    if (e.xInfinity != 0 && e.yInfinity != 0)
        return SameSide(e.nodes[0], e.nodes[1], n1, n2) || SameSide(e.nodes[3], e.nodes[0], n1, n2);
    return SameSide(e.nodes[0], e.nodes[3], n1, n2);
}

}  // namespace

void DrawFieldEdges(FieldPass& field) {
    const bool boundaries = IsResultViewShown(kResultViewBoundaryConditions);
    const bool infinite = IsResultViewShown(kResultViewInfiniteSymbols);
    DrawingPass& pass = field.pass;
    vh::DeviceContext& dc = pass.Dc();
    dc.SetBkMode(OPAQUE);
    const vh::Pen thick{PS_SOLID, pass.Sizes().edgePenWidth, field.Coloured(kDarkGreen)};
    const vh::Pen dashedGreen{PS_DASH, 1, field.Coloured(kDarkGreen)};
    const vh::Pen dashedBlack{PS_DASH, 1, kBlack};
    // A small symbol can come to 0 pixels here; the lower limit of 1 keeps the line's thickness
    // positive.
    const int dashedPixels =
        std::max(1, vh::framework::LogicalToPixelsY(pass.Mapping(), pass.Sizes().symbol * 3 / 4));
    for (const EdgeRecord& edge : FieldOf(g_resultProblem).edges) {
        const bool boundary = boundaries && edge.hasBoundary != 0;
        const bool outer = infinite && (IsOuterSideOf(edge.element1, edge.node1, edge.node2) ||
                                        IsOuterSideOf(edge.element2, edge.node1, edge.node2));
        if (!boundary && !outer) continue;
        if (!pass.IsPlacedNode(edge.node1) || !pass.IsPlacedNode(edge.node2)) continue;
        const vh::Point a = pass.NodePosition(edge.node1);
        const vh::Point b = pass.NodePosition(edge.node2);
        if (!SegmentMeetsClip(pass, a, b)) continue;
        if (!outer) {
            pass.UsePen(thick);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            continue;
        }
        // An outer side is dashed even when it also has a boundary condition, which then shows
        // only in the choice of the green pen over the black one.
        pass.UsePen(boundary ? dashedGreen : dashedBlack);
        vh::framework::DrawThickDeviceLine(dc, pass.Mapping(), a.x, a.y, b.x, b.y, dashedPixels);
    }
}

}  // namespace vh::contourcore
