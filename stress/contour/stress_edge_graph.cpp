/*
 * Lets the user pick a path along element sides and fills the graph table with moments, rotations
 * or forces along it. Clicks and pointer moves reach PickPathNode and TrackPathLine through the
 * registered mode tool, and AddStressEdgePath turns each picked line into joined sides and their
 * nodes. BuildStressEdgeGraph then loads each chosen step and reads its values along that path.
 * The picked state sits in one module object shared by the tool and the dialog functions; the
 * tables must be given through UseStressEdgeGraphTables before picking can do anything.
 */
#include "stress/contour/stress_edge_graph.h"

#include <algorithm>
#include <cmath>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/nodegraph/graph_selection.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "stress/contour/stress_edge_information.h"
#include "stress/contour/stress_step_results.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr int kMsgNoStep = 1305;          // "At least one time step must be selected for the graph."
constexpr int kMsgTwoNodesNeeded = 1308;  // "At least two nodes must be selected for the graph."
constexpr int kPromptNodes = 1183;
constexpr int kPromptEdges = 4031;
constexpr int kBandPen = 5;

struct EdgeGraphModule {
    StressEdgeGraphState state;
    // Borrowed, and null until UseStressEdgeGraphTables is called; the picking and marking
    // functions test it first.
    StressResultTables* tables = nullptr;
    // The rubber line runs from the last listed node while Ctrl is held.
    bool ctrlLine = false;
};
EdgeGraphModule g_module;

// Whether the node is a corner of an element: sides run from corner to corner.
std::vector<char> CornerFlags(const ResultProblem& problem) {
    // Indexed by node number less 1. The first four node slots of an element are its corners; a
    // triangle's empty fourth slot is 0 and fails the range test.
    std::vector<char> corner(problem.nodes.size(), 0);
    for (const ResultElement& element : problem.elements) {
        if (element.number == 0) continue;
        for (int k = 0; k < 4; ++k) {
            const std::int32_t n = element.nodes[k];
            if (n >= 1 && static_cast<std::size_t>(n) <= corner.size())
                corner[static_cast<std::size_t>(n - 1)] = 1;
        }
    }
    return corner;
}

bool IsCornerNode(const ResultProblem& problem, std::int32_t number) {
    // This has to come first: it turns away numbers without a used node, which would otherwise
    // index outside the flags.
    if (!UsedResultNode(problem.nodes, number)) return false;
    const std::vector<char> corner = CornerFlags(problem);
    return corner[static_cast<std::size_t>(number - 1)] != 0;
}

// The node at which the path leaves the side: node2 when the side is walked from node1 to node2,
// else node1. A side outside the table gives 0, which is no node's number.
std::int32_t EndNodeOf(const StressResultTables& tables, const StressPathEdge& step) {
    if (step.edge < 0 || static_cast<std::size_t>(step.edge) >= tables.edges.size()) return 0;
    const StressResultEdge& edge = tables.edges[static_cast<std::size_t>(step.edge)];
    return step.endFlag ? edge.node2 : edge.node1;
}

vh::Point PageOf(const ResultNode& node) {
    return vh::framework::WorldToPage(node.x, node.y, 1);
}

void EnableGraphDialog(bool enable) {
    if (vh::Dialog* dialog = DrawGraphDialog()) vh::EnableWindow(dialog, enable);
}

// The path's sides highlighted (and nothing else: an information pick is taken off) and its nodes marked.
void MarkPath() {
    if (!g_module.tables) return;
    // Old highlights and marks go first, so what remains marked is exactly the present path, even
    // after it has been replaced or emptied.
    ClearStressEdgeHighlights(*g_module.tables);
    for (const StressPathEdge& step : g_module.state.path)
        if (step.edge >= 0 && static_cast<std::size_t>(step.edge) < g_module.tables->edges.size())
            g_module.tables->edges[static_cast<std::size_t>(step.edge)].highlighted = 1;
    std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    for (ResultNode& node : nodes) node.graphMark = 0;
    for (const std::int32_t n : g_module.state.nodes)
        if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size() &&
            nodes[static_cast<std::size_t>(n - 1)].number)
            nodes[static_cast<std::size_t>(n - 1)].graphMark = 1;
    vh::framework::RepaintView();
}

void UnmarkPath() {
    if (g_module.tables) ClearStressEdgeHighlights(*g_module.tables);
    ClearGraphMarks();
}

// While a rubber line waits for its end the view keeps the mouse, as the framework's line picks do: a
// release ends nothing, and the pointer dragged out of the view still moves the line.
void HoldMouseForLine() {
    vh::framework::g_linePickPending = 1;
    if (vh::framework::g_viewWindow) vh::SetCapture(vh::framework::g_viewWindow);
    vh::framework::g_mouseCaptured = 1;
}

void ReleaseMouseOfLine() {
    // Without this test a call with no line pending would release a mouse capture that belongs to
    // something else.
    if (!vh::framework::g_linePickPending) return;
    vh::framework::g_linePickPending = 0;
    vh::ReleaseCapture();
    vh::framework::g_mouseCaptured = 0;
}

void DropLine() {
    // A band is on the view in two cases, a line started by a click or one that follows Ctrl; with
    // neither there is nothing to erase. This must be tested before both are reset below.
    if (g_module.state.lineStart != 0 || g_module.ctrlLine)
        vh::framework::EraseBand(kBandPen, vh::framework::kBandLine);
    g_module.state.lineStart = 0;
    g_module.ctrlLine = false;
    ReleaseMouseOfLine();
    EnableGraphDialog(true);
}

// Empties the path, its node list and the node list of the shared graph table, so a graph built
// afterwards cannot use the old picks. DropLine goes first because it needs the state of the line
// still in place.
void ClearSelection() {
    DropLine();
    g_module.state.path.clear();
    g_module.state.nodes.clear();
    g_graphData.nodes.clear();
    UnmarkPath();
    vh::framework::RepaintView();
}

void StartLineAt(std::int32_t number) {
    const ResultNode* node = UsedResultNode(g_resultProblem.nodes, number);
    if (!node) return;
    // Set only once the node is known to exist, so a nonzero lineStart means that a band is on the
    // view and the mouse is held.
    g_module.state.lineStart = number;
    vh::framework::StartBandAt(PageOf(*node));
    HoldMouseForLine();
}

// A first click starts a line and a second one ends it, adding the sides between. Click node 5,
// then node 9: lineStart becomes 5, then the path from 5 to 9 is added and lineStart returns to 0.
// A Ctrl click on 12 now extends the path from 9, the last listed node, without a new start. Shift
// on the closing click starts the next line at once.
void PickPathNode(unsigned keys) {
    // A click draws no rectangle: its release ends nothing.
    vh::framework::g_dragActive = 0;
    if (!g_module.tables) return;
    StressEdgeGraphState& state = g_module.state;
    const ResultProblem& problem = g_resultProblem;
    const int slot = vh::framework::FindNearestNode(problem.nodes, vh::framework::g_pointerWorldRaw[0],
                                                    vh::framework::g_pointerWorldRaw[1]);
    // The search gives a position from 0, negative for none; node numbers start at 1, so 0 can
    // stand for no pick.
    const std::int32_t picked = slot >= 0 ? slot + 1 : 0;
    // A click away from any corner gives up the line that waited for its end.
    if (picked == 0 || !IsCornerNode(problem, picked)) {
        DropLine();
        return;
    }
    const bool ctrl = (keys & kGraphKeyControl) != 0;
    const bool continuing = ctrl && !state.nodes.empty();
    // Neither a waiting line nor a path to extend: this click begins a new path, and the old one
    // is dropped.
    if (state.lineStart == 0 && !continuing) {
        ClearSelection();
        StartLineAt(picked);
        // The line's end is picked in the view; the dialog waits.
        EnableGraphDialog(false);
        if (vh::framework::g_viewWindow) vh::SetFocus(vh::framework::g_viewWindow);
        return;
    }
    // Must be read before lineStart is cleared below. The list cannot be empty in the second case:
    // without a waiting line this point is reached only when continuing.
    const std::int32_t from = state.lineStart != 0 ? state.lineStart : state.nodes.back();
    vh::framework::EraseBand(kBandPen, vh::framework::kBandLine);
    g_module.ctrlLine = false;
    state.lineStart = 0;
    ReleaseMouseOfLine();
    const bool added = AddStressEdgePath(*g_module.tables, state, from, picked);
    // Called even when nothing was added; the marks are then simply set again from the same path.
    MarkPath();
    if (added && (keys & kGraphKeyShift)) {
        StartLineAt(picked);
        return;
    }
    EnableGraphDialog(true);
}

// A line begun by a click follows the pointer whatever the keys. Otherwise a line appears at the
// first move with Ctrl down, running from the last listed node, and goes at the first move after
// Ctrl is let go.
void TrackPathLine(unsigned keys) {
    const StressEdgeGraphState& state = g_module.state;
    const vh::Point at = vh::framework::RawPointerPage();
    if (state.lineStart != 0) {
        vh::framework::MoveBandTo(at, kBandPen, vh::framework::kBandLine);
        return;
    }
    const bool ctrl = (keys & kGraphKeyControl) != 0;
    if (ctrl && !state.nodes.empty()) {
        // Started once; later moves only shift its end, or the band would begin anew at each move.
        if (!g_module.ctrlLine) {
            const ResultNode* last = UsedResultNode(g_resultProblem.nodes, state.nodes.back());
            if (!last) return;
            vh::framework::StartBandAt(PageOf(*last));
            g_module.ctrlLine = true;
            HoldMouseForLine();
        }
        vh::framework::MoveBandTo(at, kBandPen, vh::framework::kBandLine);
    } else if (g_module.ctrlLine) {
        vh::framework::EraseBand(kBandPen, vh::framework::kBandLine);
        g_module.ctrlLine = false;
        ReleaseMouseOfLine();
    }
}

bool EdgeKind() {
    return g_module.state.kind == kEdgeGraph;
}

// Brings the dialog's controls in line with the kind. Besides enabling controls, the edge kind
// also forces the shared graph settings to distance along the path and turns the all-data listing
// off.
void ShowKind(vh::Dialog& dialog) {
    const bool edges = EdgeKind();
    vh::CheckRadioButton(&dialog, kGraphNodeRadio, kGraphEdgeRadio,
                         edges ? kGraphEdgeRadio : kGraphNodeRadio);
    vh::EnableDlgItem(&dialog, kGraphQuantityCombo, !edges);
    vh::EnableDlgItem(&dialog, kGraphEdgeCombo, edges);
    vh::EnableDlgItem(&dialog, kGraphAllDataCheck, !edges);
    if (!edges) return;
    // Along the path only: its distance is the axis, and there is no listing node by node.
    GraphSettings& graph = g_resultSettings.graph;
    // Setting a check box from code sends no click, so the click is sent by hand to let the dialog
    // react as it does to the user.
    if (vh::IsDlgButtonChecked(&dialog, kGraphAllDataCheck)) {
        vh::CheckDlgButton(&dialog, kGraphAllDataCheck, 0);
        vh::SendMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kGraphAllDataCheck, BN_CLICKED));
    }
    graph.viewAllDataOnly = 0;
    graph.versus = kVersusDistance;
    if (vh::Control* versus = dialog.Item(kGraphVersusCombo)) versus->SetCurSel(kVersusDistance);
    vh::EnableDlgItem(&dialog, kGraphVersusCombo, false);
}

void ChangeKind(vh::Dialog& dialog, int kind) {
    // A click on the radio button that is already chosen must not throw the picks away.
    if (kind == g_module.state.kind) return;
    // Picks of one kind mean nothing to the other, so the path, the marks and the open graph go
    // before the kind changes.
    ClearSelection();
    CloseGraphWindow();
    g_module.state.kind = kind;
    g_resultSettings.graph.titledQuantity = -1;
    // The picks are made on what the kind picks: nodes, or the elements' sides.
    const ResultViewFlag shown = kind == kEdgeGraph ? kResultViewElements : kResultViewNodes;
    if (!IsResultViewShown(shown)) g_resultSettings.viewFlags[shown] = 1;
    ShowKind(dialog);
    // The mode is the same; what it asks of the user is not.
    if (vh::framework::g_frameWindow)
        vh::SetStatusPaneText(vh::framework::g_frameWindow, vh::framework::kPaneMessage,
                              vh::LoadResString(kind == kEdgeGraph ? kPromptEdges : kPromptNodes));
    if (kind == kNodeGraph) {
        if (vh::Control* versus = dialog.Item(kGraphVersusCombo))
            versus->SetCurSel(g_resultSettings.graph.versus);
    }
    vh::framework::RepaintView();
}

}  // namespace

StressEdgeGraphState& StressEdgeGraph() {
    return g_module.state;
}

void UseStressEdgeGraphTables(StressResultTables& tables) {
    g_module.tables = &tables;
}

// The path holds positions in the edge table and node numbers, which lose their meaning when the
// problem is replaced. The kind and the quantity are the user's choices and are carried over.
void ResetStressEdgeGraph() {
    const int kind = g_module.state.kind, quantity = g_module.state.quantity;
    g_module.state = StressEdgeGraphState{};
    g_module.state.kind = kind;
    g_module.state.quantity = quantity;
    g_module.ctrlLine = false;
}

// Adds the sides lying along the straight line between two nodes, in walking order, and returns
// whether at least one was added. The nodes along the line are reduced to corners and sorted by
// distance from the start, and each neighbouring pair is looked up as a side. Sides added before
// the walk stops stay in the path.
bool AddStressEdgePath(StressResultTables& tables, StressEdgeGraphState& state, std::int32_t from,
                       std::int32_t to) {
    const ResultProblem& problem = g_resultProblem;
    const ResultNode* start = UsedResultNode(problem.nodes, from);
    const ResultNode* end = UsedResultNode(problem.nodes, to);
    if (!start || !end || from == to) return false;
    std::vector<int> band;
    MarkGraphNodesAlongSegment(start->x, start->y, end->x, end->y, band);
    const std::vector<char> corner = CornerFlags(problem);
    // Sides are stored by their corner nodes, so a mid-side node left between two corners would
    // make the lookup of both pairs fail.
    std::erase_if(band, [&](int slot) { return !corner[static_cast<std::size_t>(slot)]; });
    if (band.size() < 2) return false;
    const auto distance = [&](int slot) {
        const ResultNode& n = problem.nodes[static_cast<std::size_t>(slot)];
        return std::hypot(static_cast<double>(n.x) - start->x, static_cast<double>(n.y) - start->y);
    };
    std::stable_sort(band.begin(), band.end(), [&](int a, int b) { return distance(a) < distance(b); });
    bool added = false;
    // A path that already has sides can grow only from its end; 0 stands for an empty path.
    std::int32_t previousEnd = state.path.empty() ? 0 : EndNodeOf(tables, state.path.back());
    // Take sorted nodes 3, 7, 12 on an empty path, with sides stored as (7, 3) and (7, 12). The
    // first is walked from node2 to node1, so its endFlag is 0 and the list starts 3, 7. The
    // second touches 7, ends at 12 with endFlag 1, and the list becomes 3, 7, 12.
    for (std::size_t i = 0; i + 1 < band.size(); ++i) {
        const std::int32_t a = band[i] + 1, b = band[i + 1] + 1;
        int position = 0;
        // Two neighbours on the line need not share a side. The pair is passed over, and the join
        // test below then decides whether a later side still connects.
        if (!FindStressEdgeByNodes(a, b, tables.edges, position)) continue;
        const bool onPath = std::any_of(state.path.begin(), state.path.end(),
                                        [&](const StressPathEdge& step) { return step.edge == position; });
        // A side may be in the path once; meeting it again ends the walk, so the path cannot run
        // back over itself.
        if (onPath) break;
        const StressResultEdge& edge = tables.edges[static_cast<std::size_t>(position)];
        std::int32_t edgeEnd = b;
        if (!state.path.empty()) {
            // The side must touch the path's end. Its far node becomes the new end, whichever
            // order the line gave the pair in.
            if (edge.node1 != previousEnd && edge.node2 != previousEnd) break;
            edgeEnd = edge.node1 == previousEnd ? edge.node2 : edge.node1;
        }
        const int endFlag = edgeEnd == edge.node2 ? 1 : 0;
        // The first side also supplies the path's starting node; each later one adds just its
        // mid-side node, if it has one, and its end.
        if (state.path.empty()) {
            state.nodes.clear();
            state.nodes.push_back(endFlag ? edge.node1 : edge.node2);
        }
        state.path.push_back({position, endFlag});
        if (const int mid = StressEdgeMidSideNode(problem, edge); mid != 0) state.nodes.push_back(mid);
        state.nodes.push_back(edgeEnd);
        previousEnd = edgeEnd;
        added = true;
    }
    return added;
}

// Lists the forces of the half members in walking order. A side with a mid-side node gives two
// values and one without gives one, so a path of n nodes has n - 1 values when all its sides are
// in the table. Stored halves run from node1 to node2: 5 and 8 come out as 8 and 5 when the side
// is walked the other way. A quantity other than the axial force yields the shear force.
std::vector<double> StressPathHalfValues(const ResultProblem& problem, const StressResultTables& tables,
                                         const StressEdgeGraphState& state, int quantity) {
    std::vector<double> halves;
    for (const StressPathEdge& step : state.path) {
        if (step.edge < 0 || static_cast<std::size_t>(step.edge) >= tables.edges.size()) continue;
        const StressResultEdge& edge = tables.edges[static_cast<std::size_t>(step.edge)];
        const float* half = quantity == kEdgeAxialForce ? edge.axialForce : edge.shearForce;
        if (StressEdgeMidSideNode(problem, edge) == 0) {
            halves.push_back(half[0]);
        } else if (step.endFlag) {
            halves.push_back(half[0]);
            halves.push_back(half[1]);
        } else {
            halves.push_back(half[1]);
            halves.push_back(half[0]);
        }
    }
    return halves;
}

int BuildStressEdgeGraph(vh::Window* owner, const ResultProblem& problem, const StressResultTables& tables,
                         const StressEdgeGraphState& state) {
    GraphDataTable& table = g_graphData;
    // The shared graph table takes the path's nodes in place of its own before the checks, so it
    // holds them even when 0 is returned.
    table.nodes = state.nodes;
    if (table.nodes.size() < 2) {
        vh::framework::ShowResourceMessage(owner, kMsgTwoNodesNeeded);
        return 0;
    }
    if (table.steps.empty()) {
        vh::framework::ShowResourceMessage(owner, kMsgNoStep);
        return 0;
    }
    // Forces are constant along each half member: two rows at each node, the value before it and after it.
    const bool stepped = state.quantity == kEdgeAxialForce || state.quantity == kEdgeShearForce;
    const int perNode = stepped ? 2 : 1;
    const int count = static_cast<int>(table.nodes.size());
    const int rows = count * perNode;
    const int columns = static_cast<int>(table.steps.size());
    if (!SizeGraphTables(owner, rows, columns, false)) return 0;
    // Distance is summed from node to node along the path, so it keeps growing round a bend.
    // Segments of 3 and 4 give 0, 3, 7; an unused node adds nothing.
    double along = 0;
    for (int k = 0; k < count; ++k) {
        const ResultNode* node = UsedResultNode(problem.nodes, table.nodes[static_cast<std::size_t>(k)]);
        const ResultNode* previous =
            k > 0 ? UsedResultNode(problem.nodes, table.nodes[static_cast<std::size_t>(k - 1)]) : nullptr;
        if (node && previous)
            along += std::hypot(static_cast<double>(node->x) - previous->x,
                                static_cast<double>(node->y) - previous->y);
        // With two rows to a node both get the same distance, which makes the curve jump straight
        // up or down there.
        for (int r = k * perNode; r < (k + 1) * perNode; ++r)
            for (int c = 0; c < columns; ++c) table.AxisAt(r, c) = along;
    }
    // Each column loads its own step into the shared tables, so the values must be read before the
    // next turn replaces them. A failed load returns 0 with the earlier columns already filled.
    for (int c = 0; c < columns; ++c) {
        // The displacement file carries the node moments and rotations and the members' forces.
        if (!LoadStepFilesForGraph(table.steps[static_cast<std::size_t>(c)], kStressDisplacementFile,
                                   columns == 1))
            return 0;
        if (stepped) {
            // Taken after the load and once per step, since the forces in the edge table are those
            // of the step just loaded.
            const std::vector<double> halves = StressPathHalfValues(problem, tables, state, state.quantity);
            // Outside the list the force counts as zero, which covers the side before the first
            // node and halves that are absent.
            const auto half = [&](int i) {
                return i >= 0 && static_cast<std::size_t>(i) < halves.size()
                           ? halves[static_cast<std::size_t>(i)]
                           : 0.0;
            };
            // Three nodes with half values 5 and 8 give the rows 0, 5, 5, 8, 8, 0: each node has
            // the value that arrives and the value that leaves, with zero beyond both ends.
            for (int k = 0; k < count; ++k) {
                table.ValueAt(2 * k, c) = half(k - 1);
                table.ValueAt(2 * k + 1, c) = k + 1 < count ? half(k) : 0.0;
            }
            continue;
        }
        // The forces were dealt with above; of the rest, anything but the moment is read as the
        // rotation.
        const int word = state.quantity == kEdgeMoment ? kWordMoment : kWordRotation;
        const std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
        for (int k = 0; k < count; ++k) {
            const std::int32_t n = table.nodes[static_cast<std::size_t>(k)];
            const std::size_t slot = static_cast<std::size_t>(n > 0 ? n - 1 : 0);
            // A node without values is drawn as 0 instead of stopping the graph. The test on n is
            // needed because slot 0 also stands in for a missing node.
            table.ValueAt(k, c) = n > 0 && slot < nodeValues.size() ? nodeValues[slot].values[word] : 0.0;
        }
    }
    return 1;
}

// Fills the quantity list and restores the choice kept in the module, falling back to the moment
// when that is out of range. For edges it also marks the kept path again, as closing the mode took
// the marks off but left the path.
void OpenStressGraphDialog(vh::Dialog& dialog) {
    if (vh::Control* combo = dialog.Item(kGraphEdgeCombo)) {
        combo->ResetContent();
        for (int i = 0; i < kEdgeQuantityCount; ++i)
            combo->AddString(vh::LoadResString(kEdgeQuantityNames + i));
        if (g_module.state.quantity < 0 || g_module.state.quantity >= kEdgeQuantityCount)
            g_module.state.quantity = kEdgeMoment;
        combo->SetCurSel(g_module.state.quantity);
    }
    ShowKind(dialog);
    if (!EdgeKind()) return;
    // Reopened on edges: the sides are picked on the elements.
    if (!IsResultViewShown(kResultViewElements)) g_resultSettings.viewFlags[kResultViewElements] = 1;
    MarkPath();
}

// True means the control belongs to this part, even when the notification itself is ignored; false
// leaves it to the caller.
bool StressGraphDialogCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case kGraphNodeRadio:
        case kGraphEdgeRadio:
            if (code == BN_CLICKED) ChangeKind(dialog, id == kGraphEdgeRadio ? kEdgeGraph : kNodeGraph);
            return true;
        case kGraphEdgeCombo:
            if (code == CBN_SELCHANGE) {
                // The selection is negative when nothing is chosen, and then the quantity keeps
                // its value.
                if (vh::Control* combo = dialog.Item(kGraphEdgeCombo); combo && combo->CurSel() >= 0)
                    g_module.state.quantity = combo->CurSel();
                g_resultSettings.graph.titledQuantity = -1;
            }
            return true;
        default:
            return false;
    }
}

void CloseStressGraphDialog(vh::Dialog& dialog) {
    if (vh::Control* combo = dialog.Item(kGraphEdgeCombo); combo && combo->CurSel() >= 0)
        g_module.state.quantity = combo->CurSel();
}

// Registers one tool for both kinds. Each handler asks for the kind when it is called, so a change
// of radio button takes effect at the next click or move without registering again.
void RegisterStressGraphPickingTool() {
    vh::framework::ModeTool tool;
    tool.cursor = vh::framework::kCursorSelectObject;
    tool.dynamicPrompt = [] { return EdgeKind() ? kPromptEdges : kPromptNodes; };
    tool.buttonDown = [](unsigned keys) {
        if (EdgeKind()) {
            PickPathNode(keys);
            return;
        }
        PickGraphNode(vh::framework::g_pointerWorldRaw[0], vh::framework::g_pointerWorldRaw[1], keys);
    };
    tool.mouseMove = [](unsigned keys) {
        if (EdgeKind()) {
            TrackPathLine(keys);
            return;
        }
        TrackGraphSelection(keys, vh::framework::g_pointerWorldRaw[0], vh::framework::g_pointerWorldRaw[1]);
    };
    // For edges a release does nothing, because a line ends with a second click; for nodes it
    // closes the selection rectangle.
    tool.buttonUp = [] {
        if (!EdgeKind())
            EndGraphSelectionRectangle(vh::framework::g_pointerWorldRaw[0],
                                       vh::framework::g_pointerWorldRaw[1]);
    };
    tool.end = [] {
        // The path is kept for the next opening; its marks go with the mode.
        DropLine();
        // DropLine above has already erased the band and released the mouse. The tables may not
        // have been given yet, hence the test.
        if (g_module.tables) ClearStressEdgeHighlights(*g_module.tables);
        EndGraphMode();
        return false;
    };
    vh::framework::RegisterModeTool(kGraphPickingMode, std::move(tool));
}

void DrawStressEdgePathMarks(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                             const StressResultTables& tables) {
    // The path outlives the mode, so its highlights are drawn only while picking is active and the
    // edge kind is chosen.
    if (!EdgeKind() || !vh::framework::IsModeActive(kGraphPickingMode)) return;
    DrawHighlightedStressEdges(dc, pageFlag, problem, tables);
}

}  // namespace vh::stress
