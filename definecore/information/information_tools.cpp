/*
 * Handles clicks in the three information modes: the click finds a node, element or edge, the
 * highlight of the one before is taken away, the dialog lists the new object and its record is
 * marked. Node and edge highlights invert the pixels, so drawing one a second time erases it, and
 * the mark in the record tells whether it is on the screen. Element highlights go through a
 * repaint of the view instead. The slot index of the last object shown is kept for each kind in
 * g_information.shown, and it must be cleared before a new one is marked.
 */
#include "definecore/information/information_tools.h"

#include <algorithm>

#include "definecore/edgelist/edge_pick.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/edgelist/view_edge_pick.h"
#include "framework/information/information_dialog.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"
#include "platform/gdi/device_context.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kEdgeHighlightWidth = 14;  // page units: 1.4 mm
constexpr int kModePrompts[][2] = {
    {kModeNodeInformation, 1650}, {kModeElementInformation, 1651}, {kModeEdgeInformation, 1655}};

// The selection-mark half size of the current zoom (7 page units at 100 %, 5 to 15).
int MarkHalfSize() {
    // The product is cut to a whole number before the limits apply: zoom 0.5 gives 3, raised to 5,
    // and zoom 3 gives 21, lowered to 15.
    return std::clamp(static_cast<int>(7 * g_zoom), 5, 15);
}

void DrawNodeRectangle(vh::DeviceContext& dc, const NodeRecord& node) {
    const int d = MarkHalfSize() + 2;
    // R2_NOT ignores the brush colour and inverts what is there, so a second call with the same
    // position and zoom restores the picture.
    const int oldRop = dc.SetROP2(R2_NOT);
    const vh::Pen oldPen = dc.SelectPen(vh::Pen{PS_NULL, 0, 0});
    const vh::Brush oldBrush = dc.SelectBrush(vh::Brush{BS_SOLID, 0, 0, {}});
    dc.Rectangle(node.pageX - d, node.pageY + d, node.pageX + d + 1, node.pageY - d - 1);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}

void DrawEdgeLine(vh::DeviceContext& dc, const EdgeRecord& edge) {
    const NodeRecord* a = g_nodes.Find(edge.node1);
    const NodeRecord* b = g_nodes.Find(edge.node2);
    // An edge whose end node is gone from the table draws nothing.
    if (!a || !b) return;
    // With a pen of colour 0 this mode also inverts the pixels, so the same line drawn twice
    // disappears.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const vh::Pen oldPen = dc.SelectPen(vh::Pen{PS_SOLID, kEdgeHighlightWidth, 0});
    dc.MoveTo(a->pageX, a->pageY);
    dc.LineTo(b->pageX, b->pageY);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}

// Feedback outside a paint: a fresh context of the view with its page mapping.
template <class Draw>
void OnView(Draw draw) {
    PageView* view = CurrentPageView();
    // Without a view only the drawing is skipped; the callers still change their marks.
    if (!view) return;
    view->WithDc([&](vh::DeviceContext& dc) {
        PrepareViewDc(dc);
        draw(dc);
    });
}

// The shown object of a kind, -1 when none or when the table no longer reaches it.
int ShownIndex(int kind, int count) {
    const int index = g_information.shown[kind];
    return index >= 0 && index < count ? index : -1;
}

void RemoveNodeHighlight() {
    const int index = ShownIndex(kNodeInformation, g_nodes.Count());
    if (index < 0) return;
    NodeRecord& node = g_nodes.Slots()[index];
    // Without the mark no rectangle is on the screen, and inverting now would draw one instead of
    // erasing it.
    if (!node.selected) return;
    node.selected = 0;
    OnView([&](vh::DeviceContext& dc) { DrawNodeRectangle(dc, node); });
}

void RemoveElementHighlight() {
    const int index = ShownIndex(kElementInformation, g_elements.Count());
    if (index < 0) return;
    ElementRecord& element = g_elements.Slots()[index];
    if (!element.selected) return;
    element.selected = 0;
    // The mark has to be cleared before this call, since the repaint is what takes the element's
    // highlight off the screen.
    RepaintView();
}

void RemoveEdgeHighlight() {
    const int index = ShownIndex(kEdgeInformation, static_cast<int>(g_edges.size()));
    if (index < 0) return;
    EdgeRecord& edge = g_edges[index];
    if (!edge.highlighted) return;
    edge.highlighted = 0;
    OnView([&](vh::DeviceContext& dc) { DrawEdgeLine(dc, edge); });
}

void OnInformationClick(unsigned) {
    // The click's own argument is not used; the point comes from the shared pointer position in
    // world coordinates.
    const double x = g_pointerWorldRaw[0];
    const double y = g_pointerWorldRaw[1];
    switch (g_currentMode) {
        case kModeNodeInformation:
            ShowNodeInformationAt(1, x, y);
            break;
        case kModeElementInformation:
            ShowElementInformation(1, x, y);
            break;
        case kModeEdgeInformation:
            ShowEdgeInformation(1, x, y);
            break;
        default:
            break;
    }
}

int InformationObjectCount(int kind) {
    switch (kind) {
        case kNodeInformation:
            return g_nodes.Count();
        case kElementInformation:
            return g_elements.Count();
        case kEdgeInformation:
            return static_cast<int>(g_edges.size());
        default:
            return 0;
    }
}

void EndShowingInformation(int kind) {
    switch (kind) {
        case kNodeInformation:
            // With show 0 the search is skipped, so the zero coordinates are never looked at.
            ShowNodeInformationAt(0, 0, 0);
            break;
        case kElementInformation:
            ShowElementInformation(0, 0, 0);
            break;
        case kEdgeInformation:
            ShowEdgeInformation(0, 0, 0);
            break;
        default:
            break;
    }
}

// The View Information dialog lists the problem's objects and ends the highlights these tools draw.
const bool g_dialogKnowsTheTools =
    (SetInformationToolHooks({InformationObjectCount, ClearInformationMarks, EndShowingInformation}), true);

}  // namespace

int ShowNodeInformationAt(int show, double x, double y) {
    int index = -1;
    if (show) {
        index = FindNearestNode(g_nodes.Slots(), x, y);
        // The search runs before anything is changed, so a click that finds no node leaves the old
        // highlight and the dialog as they are.
        if (index < 0) return 1;
    }
    // This must precede the new mark even when the same node is clicked again: its rectangle is
    // erased here and drawn afresh below, where a lone second inversion would leave it unmarked on
    // the screen.
    RemoveNodeHighlight();
    if (!show) {
        // The index in shown stays behind, but the cleared mark keeps a later removal or repaint
        // from drawing with it.
        g_information.feedbackShown = false;
        return 1;
    }
    ShowInInformationDialog(kNodeInformation, index);
    NodeRecord& node = g_nodes.Slots()[index];
    node.selected = 1;
    OnView([&](vh::DeviceContext& dc) { DrawNodeRectangle(dc, node); });
    g_information.shown[kNodeInformation] = index;
    g_information.feedbackShown = true;
    return 1;
}

int ShowElementInformation(int show, double x, double y) {
    int index = -1;
    if (show) {
        index = FindElementAt(g_elements.Slots(), g_nodes.Slots(), x, y);
        if (index < 0) return 1;
    }
    RemoveElementHighlight();
    if (!show) {
        g_information.feedbackShown = false;
        return 1;
    }
    ShowInInformationDialog(kElementInformation, index);
    // The mark goes in before the repaint, which covers the whole view rather than this element
    // alone.
    g_elements.Slots()[index].selected = 1;
    RepaintView();
    g_information.shown[kElementInformation] = index;
    g_information.feedbackShown = true;
    return 1;
}

int ShowEdgeInformation(int show, double x, double y) {
    int index = -1;
    if (show) {
        ViewEdgePick view;
        if (FindNearestEdge(x, y, index, view) != 1) return 1;
    }
    RemoveEdgeHighlight();
    if (!show) {
        g_information.feedbackShown = false;
        return 1;
    }
    ShowInInformationDialog(kEdgeInformation, index);
    // The edge list is indexed directly by position, unlike nodes and elements, which are reached
    // through their table's slots.
    EdgeRecord& edge = g_edges[index];
    edge.highlighted = 1;
    OnView([&](vh::DeviceContext& dc) { DrawEdgeLine(dc, edge); });
    g_information.shown[kEdgeInformation] = index;
    g_information.feedbackShown = true;
    return 1;
}

void ClearInformationMarks(int kind) {
    switch (kind) {
        case kNodeInformation:
            // Goes through all slots, not just the shown node, so marks left on other nodes are
            // cleared as well.
            for (NodeRecord& node : g_nodes.Slots()) {
                if (!node.selected) continue;
                node.selected = 0;
                // A free slot loses its mark but has no rectangle to erase.
                if (node.number != 0) OnView([&](vh::DeviceContext& dc) { DrawNodeRectangle(dc, node); });
            }
            break;
        case kElementInformation:
            // For elements and edges only the marks are dropped; nothing is redrawn here.
            for (ElementRecord& element : g_elements.Slots()) element.selected = 0;
            break;
        case kEdgeInformation:
            for (EdgeRecord& edge : g_edges) edge.highlighted = 0;
            break;
        default:
            break;
    }
}

// Draws straight into the context of the running paint. It expects a freshly painted background
// and one call per paint, because a second call would invert the highlights away.
void DrawInformationHighlights(vh::DeviceContext& dc) {
    if (const int n = ShownIndex(kNodeInformation, g_nodes.Count()); n >= 0) {
        const NodeRecord& node = g_nodes.Slots()[n];
        if (node.selected && node.number != 0) DrawNodeRectangle(dc, node);
    }
    if (const int e = ShownIndex(kEdgeInformation, static_cast<int>(g_edges.size())); e >= 0) {
        if (g_edges[e].highlighted) DrawEdgeLine(dc, g_edges[e]);
    }
}

int EdgeMidsideNode(const EdgeRecord& edge) {
    const ElementRecord* element = g_elements.Find(edge.element1);
    if (!element) return 0;
    // A zero fourth node means a triangle, so the corner search and the wrap-around use three
    // corners instead of four.
    const int corners = element->nodes[3] != 0 ? 4 : 3;
    const int* first = element->nodes;
    const int* found = std::find(first, first + corners, edge.node1);
    if (found == first + corners) return 0;
    const int o = static_cast<int>(found - first);
    // Both neighbours wrap around: in a quadrilateral the corner after index 3 is index 0, and the
    // one before index 0 is index 3.
    const int next = (o + 1) % corners;
    const int previous = (o + corners - 1) % corners;
    int start = -1;
    if (element->nodes[next] == edge.node2) {
        start = o;
    } else if (element->nodes[previous] == edge.node2) {
        start = previous;
    }
    // The mid-side node of the side starting at corner k stands at index k + 4, also in triangles.
    // With corners 5, 6, 7, 8 and an edge from 7 to 6, node1 is at index 2, node2 is the previous
    // corner, so start is 1 and the result is nodes[5].
    return start < 0 ? 0 : element->nodes[start + 4];
}

void RegisterInformationTools() {
    for (const auto& [mode, prompt] : kModePrompts) {
        ModeTool tool;
        tool.promptId = prompt;
        tool.cursor = IDC_CROSS;
        // One handler serves all three modes because it chooses by g_currentMode when the click
        // comes.
        tool.buttonDown = OnInformationClick;
        tool.end = [] {
            CloseInformationDialog();
            return false;
        };
        RegisterModeTool(mode, std::move(tool));
    }
}

}  // namespace vh::definecore
