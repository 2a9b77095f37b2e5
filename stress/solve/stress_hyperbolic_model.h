#pragma once
// The Nonlinear-Elastic (hyperbolic) soil model: a tangent modulus from the power law of the minor
// principal stress, falling with the mobilised fraction of the Mohr-Coulomb strength; Poisson's ratio from
// a stress-dependent bulk modulus; a separate unloading-reloading modulus. Its moduli at a point, its
// element stiffness and its stress update with the loading fraction and sub-steps.
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

// The point states of the model: loading, unloading, reloading, each plus 3 at failure.
constexpr int kHyperbolicLoading = 0, kHyperbolicUnloading = 1, kHyperbolicReloading = 2;

struct HyperbolicModuli {
    double tangent = 0;  // Et
    double poisson = 0;
    double initial = 0;  // E0 of the point's confining stress
};

// The moduli of the state for loading (`loading`) or for unloading and reloading, in a step's first
// iteration or a later one.
HyperbolicModuli ComputeHyperbolicModuli(const CurrentMaterialParameters& m, const PointStateVector& state,
                                         bool loading, bool firstIteration);

// The stress level of the state: Rf q / qf, at most 0.99; `suction` takes the phi b term of a negative
// pore pressure into the cohesion.
double HyperbolicStressLevel(const CurrentMaterialParameters& m, const PointStateVector& state, bool suction);

// Element e's stiffness with the moduli of each point (unloading-reloading in a step's first iteration,
// the point's own state after), which it keeps at the element's points. 1; 0 when stopped; or
// kNonlinearBadElement, whose message the caller gives: it may be formed on a thread of the assembly.
constexpr int kNonlinearBadElement = -1;
int FormNonlinearElementStiffness(const StressJob& job, const StressEquationLayout& layout, int e,
                                  int iteration, double* k);

// Element e's stresses after the iteration's displacement increment. 1, or 0 when stopped or after the
// message of a bad element.
int UpdateNonlinearElasticStresses(const StressJob& job, const StressEquationLayout& layout,
                                   const StressStepVectors& vectors, int e, int iteration);

// The moduli every point of the model's active elements starts a run with, from its stress.
void InitializeHyperbolicModuli(const StressJob& job, const StressEquationLayout& layout);

}  // namespace vh::stress
