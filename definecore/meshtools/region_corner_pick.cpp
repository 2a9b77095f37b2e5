/*
 * Collects the corners of a region from clicks and stores them as nodes in four slots added at the
 * end of the node table. BeginRegionPick must grow the table before the first click; each click
 * then fills the next slot and draws the side from the previous corner. The fourth click decides
 * between triangle and quadrilateral, ends the mode and calls the completion action. All steps
 * share g_regionPick, whose regionCorners tells the mode's end whether the slots are to be kept or
 * removed.
 */
#include "definecore/meshtools/region_corner_pick.h"

#include <new>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

RegionPick g_regionPick;

namespace {

constexpr int kPenRed = 4;

std::function<void()>& CompleteAction() {
    // A local static exists from the first call on, whichever function makes it. The action may be
    // unset, so it is tested before it is called.
    static std::function<void()> action;
    return action;
}

vh::Point CornerPage(int corner) {
    const NodeRecord& node = g_nodes.Slot(g_regionPick.cornerNodes[corner]);
    return WorldToPage(node.x, node.y, 1);
}

// The corner a click makes: a node within the pick radius, else the pointer (snapped when snapping is on).
void CornerPoint(float* x, float* y) {
    // The search uses the unsnapped pointer, so a node off the grid can still be hit. Corners
    // already picked are used nodes too, and a click near one returns its exact coordinates.
    const int found = vh::definecore::PickNearestNode(g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    if (found >= 0) {
        *x = g_nodes.Slots()[static_cast<size_t>(found)].x;
        *y = g_nodes.Slots()[static_cast<size_t>(found)].y;
        return;
    }
    double px = g_pointerWorldRaw[0], py = g_pointerWorldRaw[1];
    if (g_gridSnap) SnapToGrid(&px, &py, 1);
    *x = static_cast<float>(px);
    *y = static_cast<float>(py);
}

// A click on an earlier corner is ignored, except that the fourth may repeat the first.
bool RepeatsEarlierCorner(float x, float y, int newCorner) {
    for (int c = 0; c < newCorner; ++c) {
        // Index 3 is the fourth corner, and index 0 is skipped for it because that repeat closes a
        // triangle.
        if (newCorner == 3 && c == 0) continue;
        const NodeRecord& node = g_nodes.Slot(g_regionPick.cornerNodes[c]);
        // Exact comparison works here because a corner that lands on a node copies the node's
        // floats.
        if (node.x == x && node.y == y) return true;
    }
    return false;
}

void CloseRegion() {
    RegionPick& r = g_regionPick;
    const NodeRecord& first = g_nodes.Slot(r.cornerNodes[0]);
    const NodeRecord& fourth = g_nodes.Slot(r.cornerNodes[3]);
    if (first.x == fourth.x && first.y == fourth.y) {
        // The fourth slot becomes a free one but stays in the table, so the table is still four
        // slots longer than before the pick. The fourth click has already drawn the triangle's
        // last side.
        g_nodes.Slot(r.cornerNodes[3]) = NodeRecord{};
        r.cornerNodes[3] = 0;
        r.regionCorners = 3;
    } else {
        r.regionCorners = 4;
        // A quadrilateral still lacks the side from its fourth corner back to the first.
        CommitBandTo(CornerPage(0), kPenRed, kBandLine);
    }
    // regionCorners must be set by now: the tool's end runs AbandonRegionPick, which would
    // otherwise remove the slots the mesher is about to use.
    EndModeAndReleaseCapture();
    if (CompleteAction()) CompleteAction()();
}

}  // namespace

bool GetNodePosition(int number, float* x, float* y) {
    if (!g_nodes.IsValidNumber(number)) return false;
    *x = g_nodes.Slot(number).x;
    *y = g_nodes.Slot(number).y;
    return true;
}

bool SetNode(int number, int recordNumber, float x, float y) {
    if (!g_nodes.IsValidNumber(number)) return false;
    NodeRecord& node = g_nodes.Slot(number);
    node.number = recordNumber;
    node.x = x;
    node.y = y;
    const vh::Point page = WorldToPage(x, y, 1);
    node.pageX = page.x;
    node.pageY = page.y;
    return true;
}

bool BeginRegionPick() {
    RegionPick& r = g_regionPick;
    r = RegionPick{};
    r.baseNodeCount = g_nodes.Count();
    // Checked before anything grows, so a refusal leaves the table as it was.
    if (r.baseNodeCount > kMaxSlots - kRegionTransientSlots) {
        ReportNotEnoughMemory();
        return false;
    }
    try {
        // The new slots are free, with number 0, until a click fills them. If the resize throws,
        // the table is unchanged and `active` stays false.
        g_nodes.Slots().resize(static_cast<size_t>(r.baseNodeCount + kRegionTransientSlots));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    r.active = true;
    return true;
}

void PickRegionCorner() {
    RegionPick& r = g_regionPick;
    if (!r.active || r.cornerCount >= kRegionTransientSlots) return;
    float x = 0, y = 0;
    CornerPoint(&x, &y);
    if (RepeatsEarlierCorner(x, y, r.cornerCount)) return;
    // With 120 slots before the pick the corners become nodes 121 to 124.
    const int number = r.baseNodeCount + r.cornerCount + 1;
    SetNode(number, number, x, y);
    r.cornerNodes[r.cornerCount] = number;
    ++r.cornerCount;
    RepaintView();
    const vh::Point corner = CornerPage(r.cornerCount - 1);
    // The first corner only anchors the band; each later one fixes a side and carries the band on
    // from there.
    if (r.cornerCount == 1) {
        StartBandAt(corner);
    } else {
        CommitBandTo(corner, kPenRed, kBandLine);
    }
    if (r.cornerCount == kRegionTransientSlots) CloseRegion();
}

void AbandonRegionPick() {
    RegionPick& r = g_regionPick;
    // Makes a second call, or one after a failed start, do nothing.
    if (!r.active) return;
    // A closed region's slots belong to the mesher now.
    if (r.regionCorners != 0) return;
    if (r.cornerCount > 0) {
        EraseBand(kPenRed, kBandLine);
        RepaintView();
    }
    // Also with no corner picked, so that no free slots stay at the end of the table.
    if (g_nodes.Count() == r.baseNodeCount + kRegionTransientSlots)
        g_nodes.Slots().resize(static_cast<size_t>(r.baseNodeCount));
    r = RegionPick{};
}

void SetRegionCompleteAction(std::function<void()> action) {
    CompleteAction() = std::move(action);
}

void RegisterRegionPickTool(int mode, int promptId) {
    ModeTool tool;
    tool.promptId = promptId;
    tool.cursor = IDC_CROSS;
    tool.mouseMove = [](unsigned) {
        // There is no band to move before the first corner has started it.
        if (g_regionPick.cornerCount >= 1) MoveBandTo(RawPointerPage(), kPenRed, kBandLine);
    };
    tool.buttonDown = [](unsigned) { PickRegionCorner(); };
    tool.end = [] {
        AbandonRegionPick();
        return false;
    };
    RegisterModeTool(mode, std::move(tool));
}

}  // namespace vh::definecore
