/*
 * Turns mouse presses, moves and releases into graph marks on the nodes of g_resultProblem. A
 * press sets the anchor in g_graphPicking and starts the rubber band there, moves stretch the
 * band, and a release marks the nodes inside a rectangle. Shift presses instead join picks into a
 * line: lineFlag stays set between them, and each press marks the nodes along the segment from the
 * last anchor. The mode tool registered at the end connects these steps to the view.
 */
#include "contourcore/nodegraph/graph_node_picking.h"

#include <algorithm>
#include <cmath>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/problem/result_problem.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::contourcore {

GraphPickingState g_graphPicking;

namespace {

// The same pen goes to the calls that draw the band and to those that erase it.
constexpr int kBandPen = 5;
constexpr int kGraphPrompt = 1183;

std::vector<ResultNode>& Nodes() {
    return g_resultProblem.nodes;
}

vh::Point PagePoint(double x, double y) {
    return WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
}

// Marks the node; the first node the user picks after the marks were cleared is the line's first end.
void MarkNode(ResultNode& node, bool picked) {
    if (picked && g_graphPicking.firstNode == 0) g_graphPicking.firstNode = node.number;
    node.graphMark = 1;
}

// The marks cleared by a pick: the next pick starts a new selection.
void StartNewSelection() {
    ClearGraphMarks();
    g_graphPicking.firstNode = 0;
}

// The two flags are set together when a line starts and must be cleared together as well.
void EndLine() {
    g_graphPicking.lineFlag = 0;
    g_linePickPending = 0;
}

}  // namespace

void ResetGraphPicking() {
    g_graphPicking = GraphPickingState{};
}

void ClearGraphMarks() {
    bool any = false;
    for (ResultNode& node : Nodes()) {
        if (!node.graphMark) continue;
        node.graphMark = 0;
        any = true;
    }
    if (any) RepaintView();
}

// The first picked node is deliberately not forgotten here, unlike in StartNewSelection, so
// GraphReferenceNode can still find it after the list has been reordered.
void MarkSelectedGraphNodes() {
    ClearGraphMarks();
    std::vector<ResultNode>& nodes = Nodes();
    for (const std::int32_t number : g_graphData.nodes) {
        if (number <= 0 || static_cast<std::size_t>(number) > nodes.size()) continue;
        ResultNode& node = nodes[static_cast<std::size_t>(number) - 1];
        if (node.number != 0 && !node.graphMark) node.graphMark = 1;
    }
    RepaintView();
}

// Only collects slots in table order; the caller sets the marks.
int MarkGraphNodesAlongSegment(float x1, float y1, float x2, float y2, std::vector<int>& band) {
    band.clear();
    const double tx = g_pickTolerance[0];
    const double ty = g_pickTolerance[1];
    const double left = std::min(x1, x2) - tx, right = std::max(x1, x2) + tx;
    const double bottom = std::min(y1, y2) - ty, top = std::max(y1, y2) + ty;
    // Across the line in units of the tolerances, which stand for the same distance on the page in x and
    // in y: a steep line keeps as wide a band as a shallow one.
    const double dx = tx > 0 ? (x2 - x1) / tx : 0;
    // With tolerances 2 and 1, a segment from (0,0) to (10,0) becomes (5,0) in these units. A node
    // at (4,0.5) becomes (2,0.5), lies 0.5 across the line and is taken; the limit is 1.
    const double dy = ty > 0 ? (y2 - y1) / ty : 0;
    const double length = std::hypot(dx, dy);
    const std::vector<ResultNode>& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ResultNode& n = nodes[i];
        if (n.number == 0) continue;
        if (n.x < left || n.x > right || n.y < bottom || n.y > top) continue;
        // A segment without length has no direction to measure across, so the widened box alone
        // decides.
        if (length > 0) {
            const double u = (n.x - x1) / tx;
            const double v = (n.y - y1) / ty;
            if (std::fabs(u * dy - v * dx) / length > 1.0) continue;
        }
        band.push_back(static_cast<int>(i));
    }
    return static_cast<int>(band.size());
}

void ExtendGraphNodeLine(int slot, double x, double y, unsigned keys) {
    // Without Ctrl the marks of earlier segments go, but the anchor stays, so the line can
    // continue from the last pick. The slot must be a valid index; it is not checked here.
    if (!(keys & kGraphKeyControl)) StartNewSelection();
    std::vector<ResultNode>& nodes = Nodes();
    ResultNode& node = nodes[static_cast<std::size_t>(slot)];
    const vh::Point nodePage{node.pageX, node.pageY};
    // The first Shift pick has no segment yet: it sets the anchor, marks its node and waits for
    // the next pick.
    if (!g_graphPicking.lineFlag) {
        StartBandAt(nodePage);
        g_graphPicking.lineFlag = 1;
        g_linePickPending = 1;
        g_graphPicking.anchor[0] = node.x;
        g_graphPicking.anchor[1] = node.y;
        g_graphPicking.anchorNode = node.number;
        // A segment is no rectangle: the release ends nothing.
        g_dragActive = 0;
        MarkNode(node, true);
        RepaintView();
        return;
    }
    g_dragActive = 0;
    // A pick on the page point where the band starts would give a segment of no length, so nothing
    // is added.
    if (PagePoint(x, y) == g_rubberBand.anchor) return;
    // The segment's start is marked first: it is the line's first end when the marks were cleared.
    const std::int32_t from = g_graphPicking.anchorNode;
    if (from > 0 && static_cast<std::size_t>(from) <= nodes.size() && nodes[from - 1].number != 0)
        MarkNode(nodes[from - 1], true);
    std::vector<int> band;
    MarkGraphNodesAlongSegment(g_graphPicking.anchor[0], g_graphPicking.anchor[1], node.x, node.y, band);
    // These nodes come in table order, not in the order of picking, so none of them may become the
    // line's first end.
    for (const int b : band) MarkNode(nodes[static_cast<std::size_t>(b)], false);
    MarkNode(node, true);
    // The end of this segment is the start of the next, which lets repeated Shift picks follow a
    // bent path.
    g_graphPicking.anchor[0] = node.x;
    g_graphPicking.anchor[1] = node.y;
    g_graphPicking.anchorNode = node.number;
    StartBandAt(nodePage);
    RepaintView();
}

int PickGraphNode(double x, double y, unsigned keys) {
    // A press without Shift ends a line in progress before anything else, so the rest of the press
    // starts from a cleared line state.
    if (!(keys & kGraphKeyShift)) EndLine();
    if (!(keys & kGraphKeyControl)) StartNewSelection();
    std::vector<ResultNode>& nodes = Nodes();
    const int slot = FindNearestNode(nodes, x, y);
    // Shift needs a node to hold on to; with none near the pointer, the press goes on as the start
    // of a rectangle.
    if ((keys & kGraphKeyShift) && slot >= 0) {
        ExtendGraphNodeLine(slot, x, y, keys);
        return 1;
    }
    EndLine();
    if (slot < 0) {
        g_graphPicking.anchor[0] = static_cast<float>(x);
        g_graphPicking.anchor[1] = static_cast<float>(y);
        // No node belongs to a corner on empty ground, and 0 keeps a node from an earlier pick
        // from being taken for the anchor.
        g_graphPicking.anchorNode = 0;
        StartBandAt(PagePoint(x, y));
        return 1;
    }
    ResultNode& node = nodes[static_cast<std::size_t>(slot)];
    g_graphPicking.anchor[0] = node.x;
    g_graphPicking.anchor[1] = node.y;
    g_graphPicking.anchorNode = node.number;
    StartBandAt(vh::Point{node.pageX, node.pageY});
    // A node can still be marked here only when Ctrl kept the earlier marks; it then stays marked
    // and no repaint is needed.
    if (!node.graphMark) {
        MarkNode(node, true);
        // With the drag off, the moves that follow a click on a node draw no rectangle.
        g_dragActive = 0;
        RepaintView();
    }
    return 1;
}

// The line is followed between presses as long as Shift is down; the rectangle only while a drag
// is active.
void TrackGraphSelection(unsigned keys, double x, double y) {
    if (g_graphPicking.lineFlag) {
        if (keys & kGraphKeyShift) {
            MoveBandTo(PagePoint(x, y), kBandPen, kBandLine);
            return;
        }
        // Shift released: the line ends; the next Shift pick starts a new one.
        EndLine();
        vh::ReleaseCapture();
        g_mouseCaptured = 0;
        g_dragActive = 0;
        EraseBand(kBandPen, kBandLine);
        return;
    }
    if (g_dragActive) MoveBandTo(PagePoint(x, y), kBandPen, kBandRectangle);
}

void EndGraphSelectionRectangle(double x, double y) {
    // A release during a line, or at the point of the press, encloses nothing and leaves the marks
    // alone.
    if (g_graphPicking.lineFlag || PagePoint(x, y) == g_rubberBand.anchor) return;
    EraseBand(kBandPen, kBandRectangle);
    // The corners are put in order, so the drag may go any way: from (5,5) to (1,8) covers x 1 to
    // 5 and y 5 to 8.
    const double left = std::min<double>(g_graphPicking.anchor[0], x);
    const double right = std::max<double>(g_graphPicking.anchor[0], x);
    const double bottom = std::min<double>(g_graphPicking.anchor[1], y);
    const double top = std::max<double>(g_graphPicking.anchor[1], y);
    bool any = false;
    for (ResultNode& node : Nodes()) {
        if (node.number == 0 || node.graphMark) continue;
        if (node.x < left || node.x > right || node.y < bottom || node.y > top) continue;
        // A rectangle has no first pick, so firstNode is left alone and GraphReferenceNode may
        // have to find the start from the positions.
        MarkNode(node, false);
        any = true;
    }
    if (any) RepaintView();
}

void EndGraphMode() {
    // The band is erased before EndLine, because lineFlag still has to tell whether a line or a
    // rectangle is on the screen.
    if (g_graphPicking.lineFlag) {
        EraseBand(kBandPen, kBandLine);
    } else if (g_dragActive) {
        EraseBand(kBandPen, kBandRectangle);
    }
    EndLine();
    CloseDrawGraphDialog();
    ClearGraphMarks();
}

void RegisterGraphPickingTool() {
    ModeTool tool;
    tool.promptId = kGraphPrompt;
    tool.cursor = kCursorSelectObject;
    // The handlers read the pointer's raw world position at the time of the event; the press and
    // move handlers also get the key flags, which the release does without.
    tool.buttonDown = [](unsigned keys) { PickGraphNode(g_pointerWorldRaw[0], g_pointerWorldRaw[1], keys); };
    tool.mouseMove = [](unsigned keys) {
        TrackGraphSelection(keys, g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    };
    tool.buttonUp = [] { EndGraphSelectionRectangle(g_pointerWorldRaw[0], g_pointerWorldRaw[1]); };
    tool.end = [] {
        EndGraphMode();
        return false;
    };
    RegisterModeTool(kGraphPickingMode, std::move(tool));
}

}  // namespace vh::contourcore
