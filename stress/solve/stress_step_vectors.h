#pragma once
// The equation-indexed vectors of a stress step and the norms the convergence check reads: the step's
// external loads, the right-hand side handed to the solution (afterwards the iteration's displacement
// increment), the displacement of the step so far, the internal nodal forces (x and y per node, in node
// order), the loads released by excavation, the pressure loads put on prescribed equations since the run
// began, which their supports carry, and the unbalanced loads carried from the step before.
#include <vector>

namespace vh::stress {

struct StressStepVectors {
    std::vector<double> stepLoadVector;
    std::vector<double> rightHandSide;
    std::vector<double> stepDisplacement;
    std::vector<double> internalNodalForces;
    std::vector<double> excavationForces;
    std::vector<double> supportedLoads;
    // The loads a step solved with the elastic matrices left unbalanced, which the next step carries on top
    // of its own; empty while none are carried.
    std::vector<double> carriedLoads;
    double appliedLoadNorm = 0;
    double unbalancedLoadNorm = 0;
    double internalForceNorm = 0;
    bool springPresent = false;

    // Every vector zero-filled at its size.
    void Allocate(int equationCount, int nodeCount) {
        for (std::vector<double>* v :
             {&stepLoadVector, &rightHandSide, &stepDisplacement, &excavationForces, &supportedLoads})
            v->assign(static_cast<std::size_t>(equationCount), 0.0);
        internalNodalForces.assign(2 * static_cast<std::size_t>(nodeCount), 0.0);
    }
};

}  // namespace vh::stress
