#pragma once
// The global stiffness of an iteration: every active element's matrix by its model, scattered through the
// positions placed once for the layout, then the nodal conditions of the iteration.
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_model_routines.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

// The model an assembly forms element `element` by: kNoModel for an element that is not active.
int AssemblyModelOf(const StressProblem& problem, const StressSolverElement& element);

// K (16 x 16, row-major) of active element e by its model (1 and 2 here, the others through `models`,
// which may be null when no element has them). 0, or a code ReportStiffnessFailure tells the user of.
int ComputeStiffnessByModel(const StressJob& job, StressModelRoutines* models, int e, double* k);
void ReportStiffnessFailure(const StressJob& job, StressModelRoutines* models, int e, int code);

// Zeroes the system, adds every active element's matrix (models 1 and 2 here, the others through
// `models`, which may be null when no element has them), then the spring diagonals and the prescribed
// increments of iteration `iteration`. 1, or 0 when the run was stopped, an active element's material has
// no known model or no routine, or an element failed after its message.
int AssembleGlobalStiffness(const StressJob& job, StressEquationSystem& system, StressStepVectors& vectors,
                            int iteration, StressModelRoutines* models);

}  // namespace vh::stress
