/*
 * Turns a click into a new choice of shown surfaces and reports to the view what changed. The
 * click is matched to the nearest centre or block point, the slots are switched to the surfaces
 * belonging to it, and BuildShownSurfaces then gives them outlines, which the switch has cleared.
 * The cursor snaps to a matched point even when no surface could be shown for it.
 */
#include "slope/contour/slip_point_pick.h"

#include <cmath>

#include "slope/contour/block_surfaces.h"
#include "slope/contour/shown_surfaces.h"

namespace vh::slope {

namespace {

SlipClickOutcome Snapped(SlipClickOutcome outcome, const SlipCentre& point, const SlipPointPick& pick) {
    outcome.snapped = true;
    outcome.snapTo = pick.worldToPage(point.x, point.y);
    return outcome;
}

SlipClickOutcome SelectBlockSurfaceAtPoint(SlopeResultProblem& p, double x, double y,
                                           const SlipPointPick& pick, PickTolerance geometry) {
    int side = 0;
    // Left points are tried first, so one within the tolerance wins even if a right point lies
    // nearer.
    int found = FindNearestSlipPoint(p.blockPoints[0], x, y, pick);
    if (found < 0) {
        side = 1;
        found = FindNearestSlipPoint(p.blockPoints[1], x, y, pick);
    }
    if (found < 0) return {};
    const BlockNumbering n = BlockNumberingOf(p.data);
    // The viewed surface's number is split into its two ends and only the clicked end is replaced:
    // from left 2 and right 5, a click on left point 4 asks for the pair 4 and 5.
    BlockSurfaceParts parts;
    const SlipSurfaceRecord& viewed = p.shown[static_cast<std::size_t>(p.viewedSlot)];
    // Nothing shown yet: the other end starts at the block's first point.
    if (!SplitBlockSurfaceNumber(n, viewed.number, parts)) parts = {};
    (side == 0 ? parts.leftPoint : parts.rightPoint) = found;
    SlipClickOutcome outcome;
    if (ShowBlockPair(p, parts.leftPoint, parts.rightPoint)) {
        BuildShownSurfaces(p, geometry);
        outcome.changed = true;
    }
    return Snapped(outcome, p.blockPoints[static_cast<std::size_t>(side)][static_cast<std::size_t>(found)],
                   pick);
}

}  // namespace

int FindNearestSlipPoint(const std::vector<SlipCentre>& points, double x, double y,
                         const SlipPointPick& pick) {
    if (points.empty() || !pick.worldToPage) return -1;
    const PagePoint click = pick.worldToPage(x, y);
    // The tolerance serves as the first best distance, so it is both limit and running minimum:
    // tolerance 5 with distances 6, 4 and 4 finds index 1.
    double best = pick.tolerance;
    int found = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PagePoint at = pick.worldToPage(points[i].x, points[i].y);
        const double d = std::hypot(at.x - click.x, at.y - click.y);
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

void BuildShownSurfaces(SlopeResultProblem& p, PickTolerance geometry) {
    for (SlipSurfaceRecord& shown : p.shown) {
        // The number is tested first, so the builder is not called for a slot that shows no
        // surface yet.
        if (shown.number < 1 || BuildShownSlipSurface(p.data, shown, geometry) != 1) shown.boundaries.clear();
    }
}

SlipClickOutcome SelectSlipSurfaceAtPoint(SlopeResultProblem& p, double x, double y,
                                          const SlipPointPick& pick, PickTolerance geometry) {
    if (p.data.settings.slipOption == SlipSurfaceOption::BlockSpecified)
        return SelectBlockSurfaceAtPoint(p, x, y, pick, geometry);
    if (p.surfaces.centres.size() < 2) return {};
    const int found = FindNearestSlipPoint(p.surfaces.centres, x, y, pick);
    if (found < 0) return {};
    const int centre = found + 1;
    // ShowCentreSurfaces reports only success, so the search is made here as well for the index at
    // which the centre's surfaces start.
    const CriticalSearch search = FindCriticalSlipSurfaces(p.surfaces, centre);
    SlipClickOutcome outcome;
    if (ShowCentreSurfaces(p, centre)) {
        BuildShownSurfaces(p, geometry);
        outcome.changed = true;
        outcome.centre = centre;
        // The start is a 0-based index and the slip number 1-based: start 40 becomes slip 41.
        outcome.firstSlip = search.start + 1;
    }
    return Snapped(outcome, p.surfaces.centres[static_cast<std::size_t>(found)], pick);
}

}  // namespace vh::slope
