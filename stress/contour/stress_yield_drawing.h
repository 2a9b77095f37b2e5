#pragma once
// Yield Conditions shading: every integration region of a shown element that has yielded at the loaded
// step is filled with the yield colour.
#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The regions filled, counted (for the tests); nothing unless the yield shading is shown, one step is
// loaded and the region outlines are built.
int DrawStressYieldShading(vh::DeviceContext& dc, int pageFlag, const vh::contourcore::ResultProblem& problem,
                           const StressResultTables& tables, bool shown);

}  // namespace vh::stress
