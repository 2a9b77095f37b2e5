#pragma once
// The structural elements along the element sides, drawn as thick lines over the mesh.
#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The sides drawn, counted (for the tests); nothing unless shown.
int DrawStressStructuralElements(vh::DeviceContext& dc, int pageFlag,
                                 const vh::contourcore::ResultProblem& problem,
                                 const StressResultTables& tables, bool shown, bool monochrome);

}  // namespace vh::stress
