/*
 * Shows the displacements of the loaded step in three passes over the elements: outlines or
 * arrows, filled shapes, and a world box grown by the moved nodes. Each pass leaves early unless a
 * single step is loaded and the magnification is positive, skips elements that are unused or not
 * contoured, and takes displaced positions from Moved. The two drawing passes drop a whole element
 * when an outline node has no values, while the box pass drops just that node. NodeHeld has to
 * come before Moved, which indexes both tables without a check.
 */
#include "stress/contour/stress_displacement_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/page_state.h"
#include "framework/view/drawing_pass.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

using vh::framework::kBlack;
using vh::framework::kRed;

// The shading pass does not call this: it repeats the two step conditions but depends on its own
// flag instead of the vectors view.
bool Drawn(const ResultProblem& problem) {
    return IsResultViewShown(kResultViewVectors) && FieldOf(problem).loadedStep >= 0 &&
           problem.steps.size() == 1;
}

// The element's outline nodes in order: each corner followed by the mid-side node after it, when there is
// one.
int OutlineNodes(const ResultElement& e, std::int32_t out[8]) {
    // A zero fourth corner marks a triangle. Slot 4 + k holds the mid-side node of the side that
    // leaves corner k, 0 for none. Corners 7, 8, 9, 0 with mid-sides 20, 0, 21 give 7, 20, 8, 9,
    // 21 and a count of 5.
    const int corners = e.nodes[3] != 0 ? 4 : 3;
    int count = 0;
    for (int k = 0; k < corners; ++k) {
        out[count++] = e.nodes[k];
        if (e.nodes[4 + k] != 0) out[count++] = e.nodes[4 + k];
    }
    return count;
}

// `values` are the problem's node values, asked for once by the caller's loop.
bool NodeHeld(const ResultProblem& problem, const std::vector<ResultNodeValues>& values, std::int32_t n) {
    // Node numbers start at 1 and 0 means no node. Both tables are measured, since the values need
    // not be as long as the nodes.
    return n > 0 && static_cast<std::size_t>(n) <= problem.nodes.size() &&
           static_cast<std::size_t>(n) <= values.size();
}

// The node must have passed NodeHeld. With x at 10, a displacement of 0.002 and a magnification of
// 500, the result is 10 + 1 = 11.
void Moved(const ResultProblem& problem, const std::vector<ResultNodeValues>& values, std::int32_t n,
           double m, float& x, float& y) {
    const ResultNode& node = problem.nodes[static_cast<std::size_t>(n - 1)];
    const float* w = values[static_cast<std::size_t>(n - 1)].values;
    x = static_cast<float>(node.x + m * w[kWordDisplacementX]);
    y = static_cast<float>(node.y + m * w[kWordDisplacementY]);
}

}  // namespace

void DrawStressDisplacement(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                            const ResultProblem& problem, const StressResultTables& tables) {
    const double m = g_resultSettings.vectors.magnification;
    // Written as !(m > 0) so that a magnification that is not a number is turned away along with
    // zero and negative ones.
    if (!Drawn(problem) || !(m > 0)) return;
    const std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const bool mesh = tables.displacement.drawing == kDrawDeformedMesh;
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_SOLID, 1, mesh ? kRed : kBlack});
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_SOLID, kBlack, HS_HORIZONTAL, {}});
    // One flag per node, because neighbouring elements share nodes and would draw the same arrow
    // again. The mesh branch never reads it, so it stays empty there.
    std::vector<char> arrowDrawn(mesh ? 0 : problem.nodes.size(), 0);
    for (const ResultElement& e : problem.elements) {
        if (e.number == 0 || !IsElementContoured(e, problem.materials, true)) continue;
        std::int32_t outline[8];
        const int count = OutlineNodes(e, outline);
        if (!std::all_of(outline, outline + count,
                         [&](std::int32_t n) { return NodeHeld(problem, values, n); }))
            continue;
        if (mesh) {
            // Eight outline nodes at most, plus the first one repeated: Polyline does not close a
            // figure by itself.
            vh::Point points[9];
            for (int k = 0; k < count; ++k) {
                float x = 0, y = 0;
                Moved(problem, values, outline[k], m, x, y);
                points[k] = toPage(x, y);
            }
            points[count] = points[0];
            dc.Polyline(points, count + 1);
            continue;
        }
        for (int k = 0; k < count; ++k) {
            const std::size_t slot = static_cast<std::size_t>(outline[k] - 1);
            if (arrowDrawn[slot]) continue;
            // Set before the clip test, so a node outside the clip is not worked out again for the
            // next element that shares it.
            arrowDrawn[slot] = 1;
            const ResultNode& node = problem.nodes[slot];
            const vh::Point from = toPage(node.x, node.y);
            // The clip's sides are put in order first, so the test holds whichever way the page's
            // axes run. The arrow's start alone decides: its tip may lie outside.
            if (from.x < std::min(clip.left, clip.right) || from.x > std::max(clip.left, clip.right) ||
                from.y < std::min(clip.top, clip.bottom) || from.y > std::max(clip.top, clip.bottom))
                continue;
            float x = 0, y = 0;
            Moved(problem, values, outline[k], m, x, y);
            const vh::Point to = toPage(x, y);
            // Both ends are whole page units, so a move of 3 across and 4 down gives 5, and a
            // length below 1 means that both ends fall on the same point. The length is measured
            // on the page, while the direction comes from the stored angle.
            const int length = static_cast<int>(std::hypot(double(to.x) - from.x, double(to.y) - from.y));
            if (length < 1) continue;
            DrawVectorArrow(dc, from, values[slot].values[kWordDisplacementAngle], length, 0);
        }
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

void DrawStressDisplacementShading(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                                   const StressResultTables& tables, bool shadingShown) {
    const double m = g_resultSettings.vectors.magnification;
    if (!shadingShown || tables.displacement.drawing != kDrawDeformedMesh ||
        FieldOf(problem).loadedStep < 0 || problem.steps.size() != 1 || !(m > 0))
        return;
    const std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    // The null pen keeps the fills free of borders; DrawStressDisplacement draws the outlines.
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_NULL, 0, kBlack});
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_SOLID, kBlack, HS_HORIZONTAL, {}});
    for (const ResultElement& e : problem.elements) {
        if (e.number == 0 || !IsElementContoured(e, problem.materials, true)) continue;
        std::int32_t outline[8];
        const int count = OutlineNodes(e, outline);
        if (!std::all_of(outline, outline + count,
                         [&](std::int32_t n) { return NodeHeld(problem, values, n); }))
            continue;
        vh::Point points[8];
        for (int k = 0; k < count; ++k) {
            float x = 0, y = 0;
            Moved(problem, values, outline[k], m, x, y);
            points[k] = toPage(x, y);
        }
        // Material numbers start at 1. The range test has to stand before the lookup, because 0 -
        // 1u would wrap to a huge index.
        const bool material = e.material >= 1 && e.material <= problem.materials.size() &&
                              problem.materials[e.material - 1u].model != 0;
        const vh::ColorRef fill =
            material ? problem.materials[e.material - 1u].colour : vh::framework::kLightGrey;
        // The brush this replaces is dropped on purpose: the one to put back was kept before the
        // loop.
        dc.SelectBrush(vh::Brush{BS_SOLID, vh::PlainColor(fill), HS_HORIZONTAL, {}});
        dc.Polygon(points, count);
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

// The box is only ever widened, so it must hold a valid box, or an inverted one, on entry.
void WidenByStressDisplacement(const ResultProblem& problem, const StressResultTables&, float box[4]) {
    const double m = g_resultSettings.vectors.magnification;
    if (!Drawn(problem) || !(m > 0)) return;
    const std::vector<ResultNodeValues>& values = FieldOf(problem).nodeValues;
    for (const ResultElement& e : problem.elements) {
        if (e.number == 0 || !IsElementContoured(e, problem.materials, true)) continue;
        // Corners and mid-side nodes alike; empty slots hold 0 and fail NodeHeld. A node shared by
        // several elements is met again, which changes nothing in a minimum or maximum.
        for (const std::int32_t n : e.nodes) {
            if (!NodeHeld(problem, values, n)) continue;
            float x = 0, y = 0;
            Moved(problem, values, n, m, x, y);
            box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
    }
}

}  // namespace vh::stress
