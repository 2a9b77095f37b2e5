/*
 * Selects points along a chain of clicked points. The first press selects its point and starts a
 * band there; each later press selects the points on the straight run from the last one, then
 * becomes the new start. Between presses the chain lives in g_linePickPending, g_dragStartWorld
 * and the rubber band.
 */
#include "slope/define/modify/slope_point_chain.h"

#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_set.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/segment_band.h"
#include "platform/ui/messages.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

vh::Point ViewPosition(const SlopePointRecord& p) {
    return WorldToPage(p.x, p.y, 1);
}

void TakeAsChainStart(const SlopePointRecord& p) {
    g_dragStartWorld[0] = p.x;
    g_dragStartWorld[1] = p.y;
    StartBandAt(ViewPosition(p));
}

// Selects the points on the run from the chain's last point to this one, which then continues the chain.
void ContinueChain(SlopeProblem& problem, const SlopePointRecord& end) {
    g_dragActive = 0;  // this press drags nothing
    // Pressing the chain's last point again, or one at the same page position, changes nothing and
    // leaves the chain open.
    if (ViewPosition(end) == g_rubberBand.first) return;
    g_dragEndWorld[0] = end.x;
    g_dragEndWorld[1] = end.y;
    RedrawSelectionBox();
    bool any = false;
    for (SlopePointRecord& p : problem.points.Slots()) {
        if (p.number == 0 ||
            !LiesAlongSegment(p.x, p.y, g_dragStartWorld[0], g_dragStartWorld[1], end.x, end.y))
            continue;
        p.highlight = 1;
        any = true;
    }
    RedrawSelectionBox();
    if (any) ComputeSelectionBounds(true);
    TakeAsChainStart(end);
}

}  // namespace

void ExtendPointChainSelection(SlopeProblem& problem, int slot, unsigned keys) {
    // A press on no point ends the chain before anything is deselected, so the selection stays.
    if (slot < 0 || slot >= problem.points.Count() || problem.points.Slots()[slot].number == 0) {
        g_linePickPending = 0;
        return;
    }
    if (!(keys & MK_CONTROL)) DeselectAllObjects(true);
    // Copied after the deselection, so the highlight tested below is the state that left behind.
    const SlopePointRecord point = problem.points.Slots()[static_cast<std::size_t>(slot)];
    if (g_linePickPending) {
        ContinueChain(problem, point);
        return;
    }
    TakeAsChainStart(point);
    g_linePickPending = 1;
    if (!point.highlight) {
        problem.points.Slots()[static_cast<std::size_t>(slot)].highlight = 1;
        DrawObjectSelectionXor(kKindNode, slot);
    }
    ComputeSelectionBounds(true);
}

}  // namespace vh::slope
