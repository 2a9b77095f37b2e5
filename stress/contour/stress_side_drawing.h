#pragma once
// The structural elements along the element sides, drawn as thick lines over the mesh, and the loaded sides
// with their pressure arrows at the shown step.
#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// The sides drawn, counted (for the tests); nothing unless shown.
int DrawStressStructuralElements(vh::DeviceContext& dc, int pageFlag,
                                 const vh::contourcore::ResultProblem& problem,
                                 const StressResultTables& tables, bool shown, bool monochrome);

// Each side with a pressure, with the boundary conditions shown: a thick blue line along it and the
// arrows of its two values at the shown step (as the step's file gives them) on the side of its loaded
// element, the only neighbour or the one of two that is solid (present, with a material model) when the
// other is not; without one, the line alone. The sides drawn, counted (for the tests).
int DrawStressPressureSides(vh::DeviceContext& dc, int pageFlag,
                            const vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                            bool shown, bool monochrome);

}  // namespace vh::stress
