/*
 * Turns Shift presses on nodes into straight runs of selected nodes. g_linePickPending tells
 * ExtendNodeChainSelection whether a press starts a chain or continues one, and g_dragStartWorld
 * with the rubber band's first point holds the place the next run starts from. A continued run
 * moves that place on to the pressed node, so the runs join end to end.
 */
#include "definecore/meshedit/node_chain.h"

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_set.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "platform/ui/messages.h"

namespace vh::definecore {

namespace {

vh::Point ViewPosition(const NodeRecord& node) {
    return vh::framework::WorldToPage(node.x, node.y, 1);
}

void TakeAsChainStart(const NodeRecord& node) {
    g_dragStartWorld[0] = node.x;
    g_dragStartWorld[1] = node.y;
    StartBandAt(ViewPosition(node));
}

void StartChain(int nodeIndex, const NodeRecord& node) {
    TakeAsChainStart(node);
    g_linePickPending = 1;
    if (!node.selected) {
        // The flag is set in the table, since the node passed in is only the caller's copy.
        g_nodes.Slots()[static_cast<std::size_t>(nodeIndex)].selected = 1;
        DrawObjectSelectionXor(kKindNode, nodeIndex);
    }
    ComputeSelectionBounds(true);
}

// Selects the nodes on the run from the chain's last node to this one, which then continues the chain.
void ContinueChain(const NodeRecord& node) {
    g_dragActive = 0;  // this press drags nothing
    // Compared in view positions, so another node drawn at the very same point also adds no run,
    // and the chain's start stays.
    if (ViewPosition(node) == vh::framework::g_rubberBand.first) return;
    g_dragEndWorld[0] = node.x;
    g_dragEndWorld[1] = node.y;
    const int marked = SelectNodesAlongSegment(g_dragStartWorld[0], g_dragStartWorld[1], node.x, node.y);
    RedrawSelectionBox();
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number != 0 && n.mark) n.selected = 1;
    }
    RedrawSelectionBox();
    if (marked > 0) ComputeSelectionBounds(true);
    TakeAsChainStart(node);
}

}  // namespace

int ExtendNodeChainSelection(int nodeIndex, double, double, unsigned keys) {
    // A free slot has number 0 and ends the chain like an index out of range; the selection is
    // left untouched.
    if (nodeIndex < 0 || nodeIndex >= g_nodes.Count() || g_nodes.Slots()[nodeIndex].number == 0) {
        g_linePickPending = 0;
        return 1;
    }
    if (!(keys & MK_CONTROL)) DeselectAllObjects(true);
    // Copied after the deselection, so that StartChain tests the node's flag as it stands now.
    const NodeRecord node = g_nodes.Slots()[static_cast<std::size_t>(nodeIndex)];
    if (g_linePickPending) {
        ContinueChain(node);
    } else {
        StartChain(nodeIndex, node);
    }
    return 1;
}

}  // namespace vh::definecore
