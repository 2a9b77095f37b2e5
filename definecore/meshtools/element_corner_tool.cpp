/*
 * Builds single elements from mouse clicks, one corner to a press. A press goes through
 * AddElementCorner, which finds or adds the node, stores it in g_elementInProgress and makes the
 * element at the last corner; ElementButtonDown then draws the band or ends the drag. The release
 * moves cornerCount on: for four corners it runs 1, 2, 3, 4, falls to 0 when the element is made
 * and returns to 1.
 */
#include "definecore/meshtools/element_corner_tool.h"

#include <algorithm>

#include "definecore/mesh/single_element.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "platform/base/message_box.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

ElementInProgress g_elementInProgress;

namespace {

constexpr int kBandPen = 0;

// The node a click picks: the nearest within the pick radius, else a new one at the (snapped) point.
// 0 when none can be added.
int PickOrAddNode(double x, double y) {
    const int found = PickNearestNode(x, y);
    // Slots count from 0 and node numbers from 1: slot 0 is returned as node 1, which leaves 0 to
    // mean failure.
    if (found >= 0) return found + 1;
    if (g_gridSnap) SnapToGrid(&x, &y, 1);
    const int added = AddNode(g_nodes, x, y, g_modified);
    if (added < 0) return 0;
    RepaintView();
    return added + 1;
}

vh::Rect CornersPageArea(const int* nodes, int count) {
    vh::Rect area{0, 0, 0, 0};
    bool first = true;
    for (int k = 0; k < count; ++k) {
        const NodeRecord* node = g_nodes.Find(nodes[k]);
        if (!node) continue;
        if (first) {
            area = vh::Rect{node->pageX, node->pageY, node->pageX, node->pageY};
            first = false;
        }
        area.left = std::min(area.left, node->pageX);
        area.right = std::max(area.right, node->pageX);
        // Page y grows upwards here, so the top is the larger value: corners at y 100 and 300 give
        // top 300 and bottom 100.
        area.top = std::max(area.top, node->pageY);
        area.bottom = std::min(area.bottom, node->pageY);
    }
    return area;
}

void ElementButtonDown() {
    ElementInProgress& e = g_elementInProgress;
    e.sharedEdgeError = false;
    // Read before AddElementCorner, which may itself set the count to 0 or 1.
    const bool firstCorner = e.cornerCount <= 1;
    vh::Point anchor;
    vh::Rect repaint{};
    if (!AddElementCorner(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &anchor, &repaint)) {
        g_dragActive = 0;
        // Before the first corner the tool holds the mouse only for the press.
        if (firstCorner) {
            vh::ReleaseCapture();
            g_mouseCaptured = 0;
        }
        return;
    }
    if (firstCorner) {
        StartBandAt(anchor);
        return;
    }
    CommitBandTo(anchor, kBandPen, kBandLine);
    // On this path the count is 0 only when the press completed an element, so the drag is over.
    if (e.cornerCount == 0) {
        RepaintView();
        vh::ReleaseCapture();
        g_mouseCaptured = 0;
    }
}

bool EndElementMode() {
    ElementInProgress& e = g_elementInProgress;
    // A band is out only once corner 1 is set and released, which is when the count reaches 2.
    if (e.cornerCount >= 2) {
        EraseBand(kBandPen, kBandLine);
        RepaintView();
    }
    e.cornerCount = 0;
    std::fill(std::begin(e.nodes), std::end(e.nodes), 0);
    e.sharedEdgeError = false;
    return false;
}

}  // namespace

void StartElementInProgress() {
    g_elementInProgress = ElementInProgress{};
}

int AddElementCorner(double x, double y, vh::Point* anchor, vh::Rect* repaint) {
    ElementInProgress& e = g_elementInProgress;
    // A count of 0 left by the last element would make the index k - 1 negative.
    if (e.cornerCount < 1) e.cornerCount = 1;
    const int node = PickOrAddNode(x, y);
    if (node == 0) return 0;
    const int k = e.cornerCount;
    // Looks at the earlier corners only; at corner 1 the range is empty. A repeat is ignored with
    // the count unchanged.
    if (std::find(e.nodes, e.nodes + k - 1, node) != e.nodes + k - 1) return 0;
    e.nodes[k - 1] = node;
    const NodeRecord& picked = g_nodes.Slot(node);
    *anchor = vh::Point{picked.pageX, picked.pageY};
    if (k < g_singleElementSettings.CornerCount()) return 1;

    int made = 0;
    const SingleElementResult result = MakeSingleElement(e.nodes, g_singleElementSettings, &made);
    if (result == SingleElementResult::Failed) return 0;
    *repaint = CornersPageArea(e.nodes, k);
    // Made and rejected elements alike give up their corners here; a rejected one still counts as
    // an accepted click.
    e.cornerCount = 0;
    std::fill(std::begin(e.nodes), std::end(e.nodes), 0);
    if (result == SingleElementResult::Rejected) {
        e.sharedEdgeError = true;
        vh::MessageBeep();
    }
    return 1;
}

void RegisterElementCornerTool(int mode, int promptId, int errorPromptId) {
    ModeTool tool;
    tool.promptId = promptId;
    tool.cursor = IDC_CROSS;
    tool.dynamicPrompt = [promptId, errorPromptId] {
        return g_elementInProgress.sharedEdgeError ? errorPromptId : promptId;
    };
    tool.mouseMove = [](unsigned) {
        if (g_elementInProgress.cornerCount >= 2) MoveBandTo(RawPointerPage(), kBandPen, kBandLine);
    };
    tool.buttonDown = [](unsigned) { ElementButtonDown(); };
    tool.buttonUp = [] { ++g_elementInProgress.cornerCount; };
    tool.end = EndElementMode;
    RegisterModeTool(mode, std::move(tool));
}

}  // namespace vh::definecore
