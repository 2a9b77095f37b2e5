#pragma once
// View / Edge Information of the stress display, the third kind of the shared View Information dialog: a
// click picks the element side nearest it, which is marked on the view with a broad band, and the dialog
// lists its nodes, elements, pressure and structural element with the member's axial and shear forces of
// the loaded step, half by half.
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

constexpr int kCmdEdgeInformation = 140;
// The mouse mode of Edge Information (16 is the Mohr circles').
constexpr int kModeEdgeInformation = 17;

// The mid-side node of side `edge` in its first element (the node between the side's two corners), 0 when
// that element has none there or is not in the table.
int StressEdgeMidSideNode(const vh::contourcore::ResultProblem& problem, const StressResultEdge& edge);

// The rows of side index `edge` (caption, tab, value): its nodes and elements, the pressure and its two
// applied values, the structural element with E, I and A and the member's axial and shear forces (by
// half, "(Node a - b)", when the side has a mid-side node). A value a data file before version 4 gives
// by a boundary function is not available. None for an index outside the side table.
std::vector<std::string> StressEdgeInformationRows(const vh::contourcore::ResultProblem& problem,
                                                   const StressResultTables& tables, int edge);

// The tool and the kind of the View Information dialog, over the tables (not owned).
void RegisterStressEdgeInformation(StressResultTables& tables);

// The command: the mode starts with the elements shown and the dialog opens; chosen again, it ends.
void EdgeInformationCommand();

// The picked side's band on the drawing while the mode is on.
void DrawStressEdgeInformationMark(vh::DeviceContext& dc, int pageFlag,
                                   const vh::contourcore::ResultProblem& problem,
                                   const StressResultTables& tables);

// Takes every side's highlight off; true when one was set.
bool ClearStressEdgeHighlights(StressResultTables& tables);

// The sides whose highlight is set, each under a broad inverted band.
void DrawHighlightedStressEdges(vh::DeviceContext& dc, int pageFlag,
                                const vh::contourcore::ResultProblem& problem,
                                const StressResultTables& tables);

}  // namespace vh::stress
