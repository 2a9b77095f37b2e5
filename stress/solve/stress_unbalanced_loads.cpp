/*
 * Measures how far a step still is from equilibrium. The stresses are copied before the first
 * iteration; after each update the change since that copy is turned into nodal forces, element by
 * element, and these are taken from the step's loads. What is left becomes the next right-hand
 * side, and its norm and that of the internal forces are kept for the convergence check.
 */
#include "stress/solve/stress_unbalanced_loads.h"

#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"

namespace vh::stress {

void SaveStepStartStresses(const StressJob& job) {
    job.run.points.stepStartStress = job.run.points.stress;
}

int AddElementInternalForces(const StressJob& job, const StressEquationLayout& layout,
                             StressStepVectors& vectors, int e) {
    const StressSolverElement& element = job.problem.elements[static_cast<std::size_t>(e)];
    const StressPointArrays& points = job.run.points;
    const std::size_t first =
        4 * static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)]);
    float change[4 * 9];
    // The cap of nine points keeps a larger integration order within the array.
    for (int i = 0; i < 4 * std::min(element.integrationOrder, 9); ++i)
        change[i] = points.stress[first + i] - points.stepStartStress[first + i];
    double forces[16];
    if (!ComputeElementStressForces(job, e, change, forces)) return 0;
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        if (node <= 0) continue;
        vectors.internalNodalForces[2 * static_cast<std::size_t>(node - 1)] += forces[2 * slot];
        vectors.internalNodalForces[2 * static_cast<std::size_t>(node - 1) + 1] += forces[2 * slot + 1];
    }
    return 1;
}

int ComputeUnbalancedLoads(const StressJob& job, const StressEquationLayout& layout,
                           StressStepVectors& vectors, std::span<const double> memberForces) {
    const StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    std::fill(vectors.internalNodalForces.begin(), vectors.internalNodalForces.end(), 0.0);
    // Until here the vector holds the last displacement increment, so stresses and member forces
    // must have been updated from it first.
    std::fill(vectors.rightHandSide.begin(), vectors.rightHandSide.end(), 0.0);
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (element.state <= kInactiveElement) continue;
        const int model = problem.materials[static_cast<std::size_t>(element.material - 1)].model;
        if (model == kNoModel || model == kSlipSurface) continue;
        if (!AddElementInternalForces(job, layout, vectors, e)) return 0;
    }
    double internal = 0, unbalanced = 0;
    for (std::size_t n = 0; n < run.numbering.nodes.size(); ++n) {
        for (int c = 0; c < 2; ++c) {
            const int32_t q = run.numbering.nodes[n].equation[c == 0 ? vh::fe::kFieldX : vh::fe::kFieldY];
            // Equations with a nonzero code keep the 0 filled in above and count in neither norm.
            if (q < 0 || run.equationCodes[static_cast<std::size_t>(q)] != 0) continue;
            const double force = vectors.internalNodalForces[2 * n + c];
            double& rhs = vectors.rightHandSide[static_cast<std::size_t>(q)];
            rhs = vectors.stepLoadVector[static_cast<std::size_t>(q)] - force;
            if (!memberForces.empty()) rhs -= memberForces[static_cast<std::size_t>(q)];
            // Member forces reach only the unbalanced norm: a load of 10 with an element force of
            // 6 and a member force of 3 adds 36 to the internal sum and 1 to the unbalanced one.
            internal += force * force;
            unbalanced += rhs * rhs;
        }
    }
    vectors.unbalancedLoadNorm = std::sqrt(unbalanced);
    vectors.internalForceNorm = std::sqrt(internal);
    return 1;
}

}  // namespace vh::stress
