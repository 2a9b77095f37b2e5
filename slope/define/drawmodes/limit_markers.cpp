/*
 * Turns a press, a move and a release into a change of the two slip-surface limits. The press
 * hit-tests the marker boxes and stores the grabbed side in state.limits. A move clamps and stores
 * the new x, then invalidates the old and new boxes of the markers that changed. The release
 * clears the dragging flag and repaints the marker. Moves and releases do nothing until a press
 * has set that flag.
 */
#include "slope/define/drawmodes/limit_markers.h"

#include <algorithm>

#include "framework/page/page_state.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_geometry.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

// The size follows the zoom between 30 and 100: zoom 1 gives 60, while zoom 0.25 gives 15 and is
// raised to 30.
int MarkerSize(float zoom) {
    return std::clamp(static_cast<int>(zoom * 60), 30, 100);
}

vh::Point MarkerAt(const float markers[4], int side) {
    return WorldToPage(markers[side * 2], markers[side * 2 + 1], 1);
}

}  // namespace

// Page y grows upward, so top is the larger value. At zoom 1 the left box runs from m.x - 30 to
// m.x + 15 and from m.y + 15 to m.y + 93; the right box mirrors it.
vh::Rect LimitMarkerBox(vh::Point m, int side, float zoom) {
    const int a = MarkerSize(zoom);
    const int bottom = m.y + a / 4, top = bottom + static_cast<int>(1.3 * a);
    return side == 0 ? vh::Rect{m.x - a / 2, top, m.x + a / 4, bottom}
                     : vh::Rect{m.x - a / 4, top, m.x + a / 2, bottom};
}

// Only the part of a box on the outer side of its limit grabs, so two markers at the same x can
// still be picked apart. Exactly on that x the left one wins.
int HitTestLimitMarkers(vh::Point c, vh::Point left, vh::Point right, float zoom) {
    const int a = MarkerSize(zoom);
    const vh::Rect l = LimitMarkerBox(left, 0, zoom), r = LimitMarkerBox(right, 1, zoom);
    if (c.x >= left.x - a / 2 && c.x <= left.x && c.y >= l.bottom && c.y <= l.top) return 0;
    if (c.x >= right.x && c.x <= right.x + a / 2 && c.y >= r.bottom && c.y <= r.top) return 1;
    return -1;
}

int DragSlipLimit(SlipSurfaceLimits& limits, int side, double x, float groundLeft, float groundRight) {
    const SlipSurfaceLimits before = limits;
    float value = static_cast<float>(x);
    if (side == 0) {
        value = std::min(std::max(value, groundLeft), groundRight);
        limits.leftX = value;
        if (value > limits.rightX) limits.rightX = value;
    } else {
        value = std::max(std::min(value, groundRight), groundLeft);
        limits.rightX = value;
        if (value < limits.leftX) limits.leftX = value;
    }
    // With limits 10 and 20 on ground from 0 to 30, dragging the left one to 25 sets both to 25
    // and gives 3.
    const int changed = (limits.leftX != before.leftX ? 1 : 0) | (limits.rightX != before.rightX ? 2 : 0);
    if (changed) limits.specified = 1;
    return changed;
}

void StartLimitDrag(SlopeProblem& problem, SlopeDrawingState& state, double x, double y) {
    float markers[4];
    if (!GetSlipSurfaceLimits(problem, markers, false)) return;
    const vh::Point click = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const int side = HitTestLimitMarkers(click, MarkerAt(markers, 0), MarkerAt(markers, 1), g_zoom);
    if (side < 0) return;
    state.limits = {true, side};
    InvalidatePageBox(LimitMarkerBox(MarkerAt(markers, side), side, g_zoom));
}

void DragLimitMarker(SlopeProblem& problem, SlopeDrawingState& state, double x) {
    if (!state.limits.dragging) return;
    float ends[4], before[4], after[4];
    // The first call supplies the range that bounds the drag; the second keeps the markers as
    // shown before the move, so that their old boxes can be repainted.
    if (!GetSlipSurfaceLimits(problem, ends, true) || !GetSlipSurfaceLimits(problem, before, false)) return;
    // Unspecified limits stand at the ground line's ends: the drag starts from where they are shown.
    if (!problem.limits.specified) {
        problem.limits.leftX = before[0];
        problem.limits.rightX = before[2];
    }
    const int changed = DragSlipLimit(problem.limits, state.limits.side, x, ends[0], ends[2]);
    if (!changed) return;
    MarkSlopeProblemModified(problem);
    GetSlipSurfaceLimits(problem, after, false);
    for (int side = 0; side < 2; ++side) {
        if (!(changed & (1 << side))) continue;
        InvalidatePageBox(LimitMarkerBox(MarkerAt(before, side), side, g_zoom));
        InvalidatePageBox(LimitMarkerBox(MarkerAt(after, side), side, g_zoom));
    }
}

void EndLimitDrag(SlopeProblem& problem, SlopeDrawingState& state) {
    if (!state.limits.dragging) return;
    state.limits.dragging = false;
    float markers[4];
    if (GetSlipSurfaceLimits(problem, markers, false))
        InvalidatePageBox(LimitMarkerBox(MarkerAt(markers, state.limits.side), state.limits.side, g_zoom));
}

}  // namespace vh::slope
