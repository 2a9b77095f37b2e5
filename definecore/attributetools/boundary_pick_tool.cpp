/*
 * Turns presses, moves and releases in the boundary modes into marked nodes, then has the
 * product's hooks write the condition into them. A press normally goes through beginPick, where
 * the product reads its dialog and calls one of the Pick functions; these either apply at once or
 * leave a rubber band that Move draws and a release or later press completes. g_boundaryPick,
 * g_linePickPending and g_dragActive together tell which band is running. The apply hooks take no
 * arguments and rely on the marks, so marking must come first.
 */
#include "definecore/attributetools/boundary_pick_tool.h"

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_pick.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/edgelist/view_edge_pick.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

BoundaryPickState g_boundaryPick;

namespace {

constexpr int kPromptNodes = 1185;
constexpr int kPromptEdges = 1186;
constexpr int kBandPen = 5;

// What the tool keeps between presses beside the pick state: the product's hooks and its further side
// mode, if any.
struct PickToolState {
    BoundaryPickHooks hooks;
    int furtherEdgeMode = 0;
};

// The function-local static is built at first use, so registration does not depend on the start-up
// order of other globals.
PickToolState& State() {
    static PickToolState state;
    return state;
}

BoundaryPickHooks& Hooks() {
    return State().hooks;
}

vh::Point PageOf(const float point[2]) {
    return vh::framework::WorldToPage(point[0], point[1], 1);
}

void SetPoint(float point[2], double x, double y) {
    point[0] = static_cast<float>(x);
    point[1] = static_cast<float>(y);
}

void FocusDialog() {
    if (g_modelessDialog) vh::SetFocus(g_modelessDialog);
}

void ReleaseMouse() {
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
}

void ApplyNodeCondition() {
    if (Hooks().applyNodeCondition) Hooks().applyNodeCondition();
}

void ApplySideCondition() {
    if (Hooks().applySideCondition) Hooks().applySideCondition();
}

// A rectangle drag begins at the point.
void StartRectangle(double x, double y) {
    SetPoint(g_boundaryPick.anchor, x, y);
    StartBandAt(PageOf(g_boundaryPick.anchor));
    // A first Shift press that hits no node also ends here; clearing the flag makes Move draw a
    // rectangle instead of the chain's line.
    g_linePickPending = 0;
}

// The node becomes the anchor of what follows, and the press makes no rectangle.
void AnchorAtNode(const NodeRecord& node) {
    g_boundaryPick.anchor[0] = node.x;
    g_boundaryPick.anchor[1] = node.y;
    StartBandAt(vh::Point{node.pageX, node.pageY});
    g_dragActive = 0;
}

void ResetSidePick() {
    g_boundaryPick.edgePickState = 1;
    g_boundaryPick.pickedNodes[0] = g_boundaryPick.pickedNodes[1] = 0;
    if (g_modelessDialog) vh::EnableWindow(g_modelessDialog, true);
    ReleaseMouse();
}

// The comparison is made in page positions, so a movement too small to change the page point
// counts as no rectangle.
bool ReleasedOnAnchor(double x, double y) {
    const vh::Point release = vh::framework::WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    return release == PageOf(g_boundaryPick.anchor);
}

// The nodes inside the rectangle from the anchor to the release point are marked.
void MarkRectangle(double x, double y) {
    EraseBand(kBandPen, kBandRectangle);
    SetPoint(g_boundaryPick.current, x, y);
    SelectNodesInRectangle(g_boundaryPick.anchor[0], g_boundaryPick.anchor[1], g_boundaryPick.current[0],
                           g_boundaryPick.current[1]);
}

// Shift matters only in mode 3. There the chain calls beginPick itself, and only for its first
// press, so the dialog is not read again for the later runs.
void PressInMode(unsigned keys) {
    const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
    int result = 0;
    if (g_currentMode == kModeBoundaryNodes && (keys & MK_SHIFT)) {
        result = PickBoundaryNodeLine(x, y);
    } else {
        if (g_currentMode == kModeBoundaryNodes) g_linePickPending = 0;
        result = Hooks().beginPick ? Hooks().beginPick(x, y) : 0;
    }
    if (result) return;
    g_dragActive = 0;
    // While a first corner is waiting the capture stays, so the line from it can still follow the
    // mouse; any other refused press gives the mouse back.
    if (g_boundaryPick.edgePickState != 2) ReleaseMouse();
}

void Release() {
    const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
    if (IsEdgePickMode(g_currentMode)) {
        FinishBoundaryEdgeRectangle(x, y);
    } else {
        FinishBoundaryNodeRectangle(x, y);
    }
}

void Move(unsigned keys) {
    if (g_currentMode == kModeBoundaryNodes && g_linePickPending) {
        if (keys & MK_SHIFT) {
            MoveBandTo(RawPointerPage(), kBandPen, kBandLine);
            return;
        }
        // Letting go of Shift gives the chain up.
        EraseBand(kBandPen, kBandLine);
        g_linePickPending = 0;
        ReleaseMouse();
        return;
    }
    if (IsEdgePickMode(g_currentMode) && g_boundaryPick.edgePickState == 2) {
        MoveBandTo(RawPointerPage(), kBandPen, kBandLine);
        return;
    }
    if (g_dragActive) MoveBandTo(RawPointerPage(), kBandPen, kBandRectangle);
}

bool End() {
    if (g_linePickPending || g_boundaryPick.edgePickState == 2) {
        EraseBand(kBandPen, kBandLine);
    } else if (g_dragActive) {
        EraseBand(kBandPen, kBandRectangle);
    }
    // A half-picked side has the dialog disabled, so it is enabled again before the product closes
    // it.
    if (g_modelessDialog) vh::EnableWindow(g_modelessDialog, true);
    if (Hooks().closeDialog) Hooks().closeDialog();
    g_boundaryPick.edgePickState = 0;
    return false;
}

void Register(int mode, int prompt) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.mouseMove = Move;
    tool.buttonDown = PressInMode;
    tool.buttonUp = Release;
    tool.end = End;
    RegisterModeTool(mode, std::move(tool));
}

}  // namespace

void RegisterBoundaryPickTools(BoundaryPickHooks hooks) {
    Hooks() = std::move(hooks);
    Register(kModeBoundaryNodes, kPromptNodes);
    Register(kModeBoundaryEdges, kPromptEdges);
}

void RegisterFurtherNodePickMode(int mode, int prompt) {
    Register(mode, prompt);
}

// One further side mode is kept: a second registration takes the place of the first in
// IsEdgePickMode.
void RegisterFurtherEdgePickMode(int mode, int prompt) {
    State().furtherEdgeMode = mode;
    Register(mode, prompt);
}

// A further mode of 0 means none is registered, so mode 0 must not match it.
bool IsEdgePickMode(int mode) {
    return mode == kModeBoundaryEdges || (mode != 0 && mode == State().furtherEdgeMode);
}

void ResetBoundaryPick() {
    g_boundaryPick = BoundaryPickState{};
    g_linePickPending = 0;
}

// Any state but 2 makes the next corner a first corner, and it also lets PressInMode release the
// mouse when the refused press returns 0.
void RefuseBoundaryPick() {
    g_boundaryPick.edgePickState = 0;
}

int PickBoundaryNodeOrStartRectangle(double x, double y) {
    const int found = PickNearestNode(x, y);
    if (found < 0) {
        StartRectangle(x, y);
        return 1;
    }
    // Marks left from before would take the condition along with this node.
    ClearNodeMarks();
    NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(found)];
    node.mark = 1;
    ApplyNodeCondition();
    AnchorAtNode(g_nodes.Slots()[static_cast<std::size_t>(found)]);
    FocusDialog();
    return 1;
}

int FinishBoundaryNodeRectangle(double x, double y) {
    if (ReleasedOnAnchor(x, y)) return 1;
    MarkRectangle(x, y);
    ApplyNodeCondition();
    FocusDialog();
    return 1;
}

// Take Shift presses on nodes A, B and C: the first gives A the condition and makes it the anchor,
// the second marks the run from A to B and moves the anchor to B, the third marks B to C. A later
// press that hits no node leaves the chain and its anchor as they were.
int PickBoundaryNodeLine(double x, double y) {
    if (!g_linePickPending) {
        StartBandAt(vh::framework::WorldToPage(static_cast<float>(x), static_cast<float>(y), 1));
        // The flag is set before beginPick because StartRectangle, when reached through it, must
        // be able to clear it.
        g_linePickPending = 1;
        const int result = Hooks().beginPick ? Hooks().beginPick(x, y) : 0;
        if (!result) g_linePickPending = 0;
        return result;
    }
    g_dragActive = 0;
    if (ReleasedOnAnchor(x, y)) return 1;
    const int found = PickNearestNode(x, y);
    if (found < 0) return 1;
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(found)];
    SelectNodesAlongSegment(g_boundaryPick.anchor[0], g_boundaryPick.anchor[1], node.x, node.y);
    ApplyNodeCondition();
    FocusDialog();
    AnchorAtNode(g_nodes.Slots()[static_cast<std::size_t>(found)]);
    return 1;
}

int ApplyEdgeBoundaryAtPoint(double x, double y) {
    int position = 0;
    ViewEdgePick view;
    if (FindNearestEdge(x, y, position, view) != 1) return 0;
    const EdgeRecord edge = g_edges[static_cast<std::size_t>(position)];
    const NodeRecord* a = g_nodes.Find(edge.node1);
    const NodeRecord* b = g_nodes.Find(edge.node2);
    if (a && b) {
        SelectNodesAlongSegment(a->x, a->y, b->x, b->y);
        ApplySideCondition();
    }
    FocusDialog();
    g_dragActive = 0;
    if (g_modelessDialog) vh::EnableWindow(g_modelessDialog, true);
    ReleaseMouse();
    return 1;
}

int PickBoundaryEdgeOrStartRectangle(double x, double y) {
    BoundaryPickState& s = g_boundaryPick;
    const int found = PickNearestNode(x, y);
    // A node that is no element's corner counts as a miss, since a side is named by its corners. A
    // miss with the first corner waiting abandons that side; otherwise the nearest side is tried
    // before a rectangle starts.
    if (found < 0 || !IsCornerNodeOfAnyElement(found)) {
        if (s.edgePickState != 2) {
            if (!ApplyEdgeBoundaryAtPoint(x, y)) StartRectangle(x, y);
        } else {
            EraseBand(kBandPen, kBandLine);
            g_dragActive = 0;
            ResetSidePick();
        }
        FocusDialog();
        return 1;
    }
    const NodeRecord& node = g_nodes.Slots()[static_cast<std::size_t>(found)];
    g_dragActive = 0;
    if (s.edgePickState != 2) {
        // The found index is a 0-based slot while Find takes 1-based numbers: slot 4 is kept as
        // node 5, and 0 means none picked.
        s.pickedNodes[0] = found + 1;
        StartBandAt(vh::Point{node.pageX, node.pageY});
        s.edgePickState = 2;
        // The disabled dialog takes no input until ResetSidePick enables it again.
        if (g_modelessDialog) vh::EnableWindow(g_modelessDialog, false);
        if (g_viewWindow) vh::SetFocus(g_viewWindow);
        return 1;
    }
    s.pickedNodes[1] = found + 1;
    EraseBand(kBandPen, kBandLine);
    // Picking the same corner twice sets no side and only starts the pick over.
    if (s.pickedNodes[0] != s.pickedNodes[1]) {
        const NodeRecord* first = g_nodes.Find(s.pickedNodes[0]);
        if (first) {
            SelectNodesAlongSegment(first->x, first->y, node.x, node.y);
            ApplySideCondition();
        }
    }
    ResetSidePick();
    FocusDialog();
    return 1;
}

// A release on the anchor changes no side, but the focus and the mouse are still handed back.
int FinishBoundaryEdgeRectangle(double x, double y) {
    if (!ReleasedOnAnchor(x, y)) {
        MarkRectangle(x, y);
        ApplySideCondition();
    }
    FocusDialog();
    ReleaseMouse();
    return 1;
}

}  // namespace vh::definecore
