#pragma once
// The slip-surface element: a thin quadrilateral whose two long faces are tied by normal and shear
// springs (Kn, Kt per unit length), a thousandth of them where the interface is in tension; and the forces
// those springs carry, which the unbalanced loads must count like any element's.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Element e's 16 x 16 stiffness (x and y of corners 1-4 in rows 0-7, the rest 0) from its material's Kn
// and Kt and the mean stress of its points (`firstPoint` in the run's arrays).
void FormSlipElementStiffness(const StressProblem& problem, const StressPointArrays& points, int firstPoint,
                              int e, double* k);

// Adds every active slip element's spring forces of the step (its stiffness times the step's displacement
// at its corners, per equation) to `forces`, sized to the equations.
void AddSlipElementForces(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& stepDisplacement, std::vector<double>& forces);

// At the end of a step, before its displacement joins the totals: adds every active slip element's spring
// forces of the step to its forces since the run began (StressRunState::slipSpringForces), and clears those
// of an element not active. The first call of a run starts them from the displacements the run began with.
// The supports beside an interface carry these forces, not the stresses it borrows from its neighbours.
void AccumulateSlipElementForces(const StressJob& job, const StressEquationLayout& layout,
                                 const std::vector<double>& stepDisplacement);

}  // namespace vh::stress
