#pragma once
// The conditions of the stress display's nodes drawn as Strova DEFINE draws them: each direction's
// displacement, force or spring with the value it has at the last chosen step, and the fixed rotation.
#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The value of a node or side component at elapsed time `time`: from boundary function `function` when it
// is one of the table's with two points or more (a spring's the first of its values that is not 0, another
// kind's fitted curve at the time), else the component's stored value.
float StressBoundaryValue(const StressResultTables& tables, int function, float stored, double time);

// The elapsed time of the last chosen step, whose conditions the drawing shows (0 without steps).
double ShownBoundaryTime(const vh::contourcore::ResultProblem& problem);

// The nodes' condition symbols, with Boundary Conditions shown: each direction's in red (a spring's in
// green; black on a monochrome device) and the fixed rotation as a red circle on white. The number of
// symbols drawn (a circle counts as one).
int DrawStressNodeConditions(vh::DeviceContext& dc, int pageFlag,
                             const vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                             bool shown, bool monochrome);

}  // namespace vh::stress
