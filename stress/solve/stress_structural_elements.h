#pragma once
// Beams and bars along element sides: their stiffness in the global matrix, their end forces summed after
// every solve (the step's and the run's), and the bending moments at their nodes. A bar carries axial
// force only, linear or, with a mid-side node, quadratic; a beam is Euler-Bernoulli, two segments of half
// its length at a mid-side node.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Member b's 9 x 9 stiffness (row-major; x, y and rotation of node 1, node 2 and the mid-side node) in
// global axes. False for a member without stiffness (inactive, of no kind).
bool FormMemberStiffness(const StressProblem& problem, int b, double* k);

// Adds every active member's stiffness to the system. 1, or 0 when the run was stopped.
int AssembleStructuralElements(const StressJob& job, StressEquationSystem& system);

// After a solve of iteration `iteration`, with the increment in `increment` (per equation): each active
// member's forces K du added to its step's end forces (cleared at iteration 1) and its run's, and its
// axial and shear forces from the run's. 1, or 0 when the run was stopped.
int AccumulateStructuralForces(const StressJob& job, const StressEquationLayout& layout,
                               const std::vector<double>& increment, int iteration);

// The members' step end forces per equation, for the unbalanced loads (empty without members).
void GatherMemberStepForces(const StressJob& job, const StressEquationLayout& layout,
                            std::vector<double>& forces);

// After a step: the bending moment each beam's step displacement (per equation) makes at its nodes,
// added to the nodes' moments, so the file of any later step shows the total; at a node shared by
// segments the first reaching it counts.
void AddStructuralMoments(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& stepDisplacement);

}  // namespace vh::stress
