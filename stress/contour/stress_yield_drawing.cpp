/*
 * Fills the yielded parts of the mesh with the yield colour, one polygon for each
 * integration-point region, and returns how many were filled. The element slot ties together the
 * mesh, the yield flags and the region outlines, which must have been built beforehand.
 */
#include "stress/contour/stress_yield_drawing.h"

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "framework/page/page_state.h"

using namespace vh::contourcore;

namespace vh::stress {

int DrawStressYieldShading(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                           const StressResultTables& tables, bool shown) {
    if (!shown || FieldOf(problem).loadedStep < 0 || problem.steps.size() != 1) return 0;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    // The null pen leaves the polygons without an edge line, so neighbouring yielded cells join
    // into one area.
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_NULL, 0, tables.yieldColour});
    const vh::Brush previousBrush =
        dc.SelectBrush(vh::Brush{BS_SOLID, tables.yieldColour, HS_HORIZONTAL, {}});
    int filled = 0;
    for (std::size_t slot = 0; slot < problem.elements.size(); ++slot) {
        const ResultElement& e = problem.elements[slot];
        if (e.number == 0 || slot >= tables.elements.size() ||
            slot >= FieldOf(problem).regionOutlines.size() || !IsElementContoured(e, problem.materials, true))
            continue;
        const StressElementState& state = tables.elements[slot];
        int cells[9][4];
        int perCell = 4;
        const int count = RegionCells(e.integrationOrder, cells, perCell);
        const IntegrationRegionOutline& outline = FieldOf(problem).regionOutlines[slot];
        if (count == 0) {
            // A one-point element is one region: its corners.
            if (state.yielded[0] == 0) continue;
            vh::Point corners[4];
            int n = 0;
            // Node numbers count from 1 and a 0 ends the list: corners 5, 6, 9, 0 give a triangle
            // with n = 3.
            for (int k = 0; k < 4 && e.nodes[k] > 0; ++k) {
                const std::size_t node = static_cast<std::size_t>(e.nodes[k] - 1);
                if (node >= problem.nodes.size()) break;
                corners[n++] = toPage(problem.nodes[node].x, problem.nodes[node].y);
            }
            if (n >= 3) dc.Polygon(corners, n), ++filled;
            continue;
        }
        for (int c = 0; c < count; ++c) {
            // Cell c and yield flag c belong to the same integration point, so both must keep the
            // same order.
            if (state.yielded[c] == 0) continue;
            vh::Point points[4];
            for (int k = 0; k < perCell; ++k)
                points[k] = toPage(outline.x[cells[c][k]], outline.y[cells[c][k]]);
            dc.Polygon(points, perCell);
            ++filled;
        }
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    return filled;
}

}  // namespace vh::stress
