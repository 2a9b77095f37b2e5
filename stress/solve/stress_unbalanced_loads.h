#pragma once
// The out-of-balance loads of an iteration: the internal forces of the stress change since the step began,
// against the step's external loads, on the free x and y equations.
#include <span>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

// The stresses the step's internal forces are measured from, taken before its first iteration.
void SaveStepStartStresses(const StressJob& job);

// Element e's internal forces of its stress change since the step began, added to the nodes' forces.
// 1, or 0 after message 2330/2331.
int AddElementInternalForces(const StressJob& job, const StressEquationLayout& layout,
                             StressStepVectors& vectors, int e);

// The right-hand side of the next iteration: on every free x and y equation the step's load less the
// internal force and less the members' forces (`memberForces` per equation, empty without members);
// 0 elsewhere. Sets the unbalanced-load and internal-force norms. 1, or 0 after an element's message.
int ComputeUnbalancedLoads(const StressJob& job, const StressEquationLayout& layout,
                           StressStepVectors& vectors, std::span<const double> memberForces);

}  // namespace vh::stress
