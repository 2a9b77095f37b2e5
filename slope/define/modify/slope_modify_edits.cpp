/*
 * Applies a move, a scale or a delete to the selected points, those with a nonzero highlight, and
 * then brings the rest of the problem into line. Move and scale change the coordinates first, then
 * relocate the anchors and refresh the slip corners, because both read the new positions. Delete
 * empties the slots first and then purges the references to them. Each change ends by setting the
 * problem's and the program's modified flags.
 */
#include "slope/define/modify/slope_modify_edits.h"

#include <algorithm>

#include "definecore/problem/problem_state.h"
#include "framework/modify/mesh_hooks.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

bool Selected(const SlopeProblem& problem, std::int32_t n) {
    const SlopePointRecord* p = problem.points.Find(n);
    return p && p->highlight != 0;
}

// Every point of soil line 1 selected: the limits are measured on it and go with it.
bool WholeGroundSelected(const SlopeProblem& problem) {
    const LineRecord* line = problem.lines.Find(1);
    // A line without points has to fail here: all_of over an empty range is true, and the limits
    // would then move with no ground selected.
    if (!line || line->points[0] == 0) return false;
    const int count = PointListCount(line->points);
    return std::all_of(line->points.begin(), line->points.begin() + count,
                       [&problem](std::int32_t n) { return Selected(problem, n); });
}

void RelocateAnchorsOfSelected(SlopeProblem& problem) {
    for (AnchorRecord& a : problem.anchors.Slots())
        if (a.number != 0 && (Selected(problem, a.outsidePoint) || Selected(problem, a.insidePoint)))
            LocateAnchorPoint(problem.points, a);
}

void Modified(SlopeProblem& problem) {
    problem.modified = true;
    vh::definecore::g_modified = 1;
}

}  // namespace

void RefreshSlipCorners(SlopeProblem& problem) {
    RefreshRadiusCorners(problem);
    FindBlockTopCorner(problem, 0);
    FindBlockTopCorner(problem, 1);
}

void MoveSelectedPoints(SlopeProblem& problem, float dx, float dy) {
    if (problem.limits.specified && WholeGroundSelected(problem)) {
        problem.limits.leftX += dx;
        problem.limits.rightX += dx;
    }
    for (SlopePointRecord& p : problem.points.Slots()) {
        // Rewritten for each slot, so after the call inView is 1 only on the points just moved.
        p.inView = 0;
        if (p.number == 0 || !p.highlight) continue;
        p.x += dx;
        p.y += dy;
        p.inView = 1;
    }
    RelocateAnchorsOfSelected(problem);
    RefreshSlipCorners(problem);
    Modified(problem);
}

void ScaleSelectedPoints(SlopeProblem& problem, const vh::framework::PointMap& map) {
    for (SlopePointRecord& p : problem.points.Slots()) {
        p.inView = 0;
        if (p.number == 0 || !p.highlight) continue;
        map.Apply(p.x, p.y);
        p.inView = 1;
    }
    RelocateAnchorsOfSelected(problem);
    // A negative factor mirrors the lists; they run left to right again.
    OrderAllPointLists(problem);
    RefreshSlipCorners(problem);
    Modified(problem);
}

bool DeleteSelectedPoints(SlopeProblem& problem) {
    bool any = false;
    for (SlopePointRecord& p : problem.points.Slots()) {
        if (p.number == 0 || !p.highlight) continue;
        // The slot is emptied in place rather than erased, so the other points keep their slots
        // and the numbers that lists hold for them.
        p = SlopePointRecord{};
        any = true;
    }
    if (!any) return false;
    // The purge comes before the trimming, so that a line it empties at the end of the table can
    // be trimmed too.
    PurgeMissingPointReferences(problem);
    problem.points.TrimFreeTail();
    problem.lines.TrimFreeTail();
    Modified(problem);
    return true;
}

}  // namespace vh::slope
