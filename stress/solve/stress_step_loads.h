#pragma once
// A step's external loads and the nodal conditions of each iteration: self-weight once (in step 1 for the
// first elements, at its step for fill), nodal forces, pressure edges and the loads excavation releases;
// prescribed displacement increments in the first iteration of a step, spring stiffnesses on the
// diagonal, spring reactions moved into the step's loads, and the nodal forces summed for the results.
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

// The step load vector of the current step and the applied-load norm over the free x and y equations.
// 1, or 0 when the run was stopped or a part of the loads failed after its message.
int BuildStepLoadVector(const StressJob& job, const StressEquationLayout& layout, StressStepVectors& vectors);

// A run that starts at a later step: the pressure loads that the held directions took in the steps before
// it, summed into the supported loads as a run from the first step sums them, so that its reactions hold
// them too. The activity and the pressure edges are left as they were. 1, or 0 after a message.
int SumEarlierSupportedLoads(const StressJob& job, StressStepVectors& vectors);

// After the assembly of iteration `iteration` (from 1): the spring constants on the diagonal and the
// prescribed increments in the right-hand side (all of it in iteration 1, none after).
int ApplyNodalBoundaryConditions(const StressJob& job, StressStepVectors& vectors,
                                 StressEquationSystem& system, int iteration);

// After a stress update, with the iteration's displacement increment in the right-hand side: each spring's
// reaction joins the step's loads and its node's accumulated force, and the applied-load norm follows.
int ApplySpringForces(const StressJob& job, StressStepVectors& vectors);

// After the first iteration's update: the step's loads at nodes of forces and of loaded pressure edges
// summed into the nodes' accumulated forces (without the loads carried from the step before, which no
// node was given).
int AccumulateNodalForces(const StressJob& job, const StressStepVectors& vectors);

// After BuildStepLoadVector: the loads carried from the step before (none when the vector is empty) added to
// the step's loads at the equations free in this step, and the applied-load norm counted again.
void AddCarriedLoads(const StressJob& job, StressStepVectors& vectors);

}  // namespace vh::stress
