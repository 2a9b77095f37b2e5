#pragma once
// What the stress result drawing adds to the shared objects' extents: the deformed mesh, the conditions'
// arrows about their nodes and the pressures' arrows outside their sides, so that View > Zoom Objects and
// a print of the objects take them in whole.
#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The view toggles the extents follow.
struct StressExtentsShown {
    bool conditions = false;  // Boundary Conditions
    bool structural = false;  // Structural Elements
};

// Widens the world box (x min, y min, x max, y max): the deformed positions of the drawn elements' nodes;
// with the conditions shown, a node with a condition by its symbols' reach and a pressure side's nodes by
// the reach of its arrows; with the members shown, a member's nodes.
void WidenByStressObjects(const vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                          StressExtentsShown shown, float box[4]);

}  // namespace vh::stress
