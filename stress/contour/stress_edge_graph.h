#pragma once
// The edge graphs of Strova CONTOUR's Draw Graph dialog: a structural quantity (axial force, shear
// force, moment, rotation) along a continuous path of element sides that the user picks with a rubber
// line from corner node to corner node. Axial and shear forces are constant along each half of a member
// and plot as steps; moment and rotation are node values.
#include <cstdint>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::stress {

enum StressGraphKind : int { kNodeGraph = 0, kEdgeGraph = 1 };
enum StressEdgeQuantity : int {
    kEdgeAxialForce,
    kEdgeShearForce,
    kEdgeMoment,
    kEdgeRotation,
    kEdgeQuantityCount
};

// Controls of the stress Draw Graph dialog beyond the shared ones.
constexpr int kGraphNodeRadio = 793;
constexpr int kGraphEdgeRadio = 794;
constexpr int kGraphEdgeCombo = 792;
// The edge quantities' names and short names.
constexpr int kEdgeQuantityNames = 660;
constexpr int kEdgeQuantityShortNames = 670;

// A side on the path and which of its two nodes it ends at going along the path (1: node 2, so the path
// runs from node 1 to node 2).
struct StressPathEdge {
    int edge = 0;  // index into the side table
    int endFlag = 0;
};

struct StressEdgeGraphState {
    int kind = kNodeGraph;
    int quantity = kEdgeMoment;
    std::vector<StressPathEdge> path;
    // The path's nodes in order: its first node, then each side's mid-side node (when it has one) and end.
    std::vector<std::int32_t> nodes;
    std::int32_t lineStart = 0;  // the node the rubber line runs from, 0 when none
};

// The sides from node `from` to node `to` of the program's problem appended to the path: the corner
// nodes in the picking band of the segment between them, ordered by distance from `from`, taken pair by
// pair; a pair that no side joins is passed over, and the walk ends at a side already on the path or one
// that does not continue it. True when a side was added.
bool AddStressEdgePath(StressResultTables& tables, StressEdgeGraphState& state, std::int32_t from,
                       std::int32_t to);

// The half-member values of the path (axial or shear force), one per stretch between consecutive path
// nodes: a side with a mid-side node gives its two halves in the path's direction, one without gives
// its one value.
std::vector<double> StressPathHalfValues(const vh::contourcore::ResultProblem& problem,
                                         const StressResultTables& tables, const StressEdgeGraphState& state,
                                         int quantity);

// The edge quantity at the path's nodes for each chosen step into g_graphData: rows the path's nodes
// (two rows per node for the axial and shear forces, the value before and after it), against the
// distance along the path. 1 when the table is ready, 0 after a message.
int BuildStressEdgeGraph(vh::Window* owner, const vh::contourcore::ResultProblem& problem,
                         const StressResultTables& tables, const StressEdgeGraphState& state);

// The state of the running program's graph dialog and picking, over its side table (not owned).
StressEdgeGraphState& StressEdgeGraph();
void UseStressEdgeGraphTables(StressResultTables& tables);
// A problem opened or reset: the path and the pending line forgotten, the kind and quantity kept.
void ResetStressEdgeGraph();

// The dialog's stress controls: set up after the shared ones, their commands, kept on closing.
void OpenStressGraphDialog(vh::Dialog& dialog);
bool StressGraphDialogCommand(vh::Dialog& dialog, int id, unsigned code);
void CloseStressGraphDialog(vh::Dialog& dialog);

// The graph-picking mode's tool: nodes as the shared one picks them, or the edge path.
void RegisterStressGraphPickingTool();

// The path's sides on the drawing while edges are picked.
void DrawStressEdgePathMarks(vh::DeviceContext& dc, int pageFlag,
                             const vh::contourcore::ResultProblem& problem, const StressResultTables& tables);

}  // namespace vh::stress
