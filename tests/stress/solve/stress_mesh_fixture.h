#pragma once
// A stress problem built in the test, set up as a run sets it up (numbering, activity, layout, functions,
// state values, the system), and the steps of a linear load/deformation run over it.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_step_vectors.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

// Adds a node at (x, y) and returns its number.
int AddNode(StressProblem& problem, float x, float y);

// A Linear-Elastic material of E, nu and unit weight gamma (vertical load).
StressSolverMaterial ElasticMaterial(float e, float nu, float gamma);

// A column `width` wide of `rows` 8-node (or 4-node) square elements of material 1 from y = 0 up, with
// both sides fixed in x and the base fixed in x and y; `pointCount` integration points.
void BuildColumn(StressProblem& problem, int rows, bool quadratic, int pointCount);

// Weightless Elastic-Plastic (Mohr-Coulomb) ground of E, nu 0.3, c, phi and dilation psi.
StressSolverMaterial ElasticPlasticMaterial(float e, float c, float phi, float psi);

// Half of a smooth rigid strip (B = 1, its half-width 0.5 from the axis) on ground 5 B x 5 B of 8-node
// elements of material 1 with `points` integration points, finer towards the strip's edge and the surface;
// smooth sides, fixed base. The surface nodes under the strip settle by `settlement` over `steps` equal
// steps; their numbers are returned.
std::vector<int> BuildStripFootingMesh(StressProblem& problem, int points, int steps, float settlement);

class MeshRun : public StressTestRun {
  public:
    // The set-up of a run; false when a part of it failed.
    bool SetUp();
    // Step `step`: activity, loads, one iteration's assembly, solve and update, the unbalanced loads.
    bool LinearStep(int step);

    StressEquationLayout layout;
    StressEquationSystem system;
    StressStepVectors vectors;
};

}  // namespace vh::stress::test
