/*
 * Finds the anchor or line load under a world point by rebuilding each symbol's shaft in page
 * units and passing it to HitTestSegment. Page positions are computed afresh from the world
 * coordinates, while symbol lengths follow the current zoom. The first match in slot order wins,
 * and a hit on a shaft moves both the pointer and the caller's point onto it.
 */
#include "slope/define/geometry/load_hit_tests.h"

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/geometry/hit_tests.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

vh::Point PageOf(const SlopePointRecord& p) {
    return WorldToPage(p.x, p.y, 1);
}

}  // namespace

int FindAnchorAtPoint(const SlopeProblem& problem, double& x, double& y) {
    // A point near the click decides alone: if no anchor ends there the answer is 0, and the
    // shafts are not tried. x and y stay as they were on this path.
    if (const int point = FindPointNear(problem, x, y); point != 0) {
        for (const AnchorRecord& a : problem.anchors.Slots())
            if (a.number != 0 && (a.outsidePoint == point || a.insidePoint == point)) return a.number;
        return 0;
    }
    const vh::Point click = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const int s = SlopeSymbolHalfSize(g_zoom);
    for (const AnchorRecord& a : problem.anchors.Slots()) {
        if (a.number == 0 || !problem.points.InUse(a.outsidePoint) || !problem.points.InUse(a.insidePoint))
            continue;
        const vh::Point out = PageOf(problem.points.Slot(a.outsidePoint)),
                        in = PageOf(problem.points.Slot(a.insidePoint));
        // The shaft reaches past the outside point by 10 symbol half-sizes, in line with the
        // anchor; with s = 3 that is 30 page units.
        const vh::Point beyond =
            PolarOffset(out.x, out.y, VectorAngleDegrees(in.x, in.y, out.x, out.y), 10 * s);
        vh::Point foot;
        if (!HitTestSegment(beyond, in, click, g_pickRadius, &foot)) continue;
        PageToWorld(foot.x, foot.y, &x, &y, 1);
        MoveCursorToPagePoint(foot);
        return a.number;
    }
    return 0;
}

int FindLineLoadAt(const SlopeProblem& problem, double& x, double& y) {
    const vh::Point click = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const int s = SlopeSymbolHalfSize(g_zoom);
    const bool points = SlopeFlagShown(kViewPoints);
    for (const SlopePointRecord& r : problem.points.Slots()) {
        if (r.number == 0 || r.loadFlag != 1) continue;
        const vh::Point at = PageOf(r);
        // With points shown, the arrow starts clear of the point symbol. With s = 3 it runs from 6
        // to 24 units out, otherwise from 0 to 24.
        const vh::Point tip = points ? PolarOffset(at.x, at.y, r.loadDirection, 2 * s) : at;
        const vh::Point tail = PolarOffset(at.x, at.y, r.loadDirection, 8 * s);
        vh::Point foot;
        if (!HitTestSegment(tip, tail, click, g_pickRadius, &foot)) continue;
        PageToWorld(foot.x, foot.y, &x, &y, 1);
        MoveCursorToPagePoint(foot);
        return r.number;
    }
    return -1;
}

}  // namespace vh::slope
