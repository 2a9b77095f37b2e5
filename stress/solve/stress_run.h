#pragma once
// One run of the stress solver on the calculation thread, headless: what the run works with between its
// start (stress_start.h) and its end, and the driver of each analysis. The program's shell and the tests
// call it alike.
#include <vector>

#include "stress/solve/stress_convergence.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equation_system.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_model_routines.h"
#include "stress/solve/stress_plastic_update.h"
#include "stress/solve/stress_result_files.h"
#include "stress/solve/stress_step_state.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

struct StressRunWork {
    StressEquationLayout layout;
    StressEquationSystem system;
    StressStepVectors vectors;
    StressConvergenceState convergence;
    StressStepStartState stepStart;
    std::vector<float> reactions;
    // The initial-condition files the run's initial state was read from (none: the data file's).
    StressInitialSources initialFiles;
    // The element routines of the soil models beyond the linear ones: the solver's own unless another is
    // given.
    StressSoilModels soilModels;
    StressModelRoutines* models = nullptr;
    // Consolidation: the nodes' total heads of the initial pore pressures, and the pore-pressure increment
    // of each node in the latest iteration.
    std::vector<float> nodeHeads;
    std::vector<double> nodePressureIncrements;
};

// The driver of the problem's analysis over the prepared work. 1 when every step is done, 0 when a step
// failed (after its message) or the run was stopped.
int RunStressAnalysis(const StressJob& job, StressRunWork& work);

// Load/deformation: step by step from the start step, each iterated to convergence, the iteration limit
// (one iteration where every active element is linear or a slip element) or Halt Iteration, the files of
// every saved step written.
int RunLoadDeformationAnalysis(const StressJob& job, StressRunWork& work);

// The close of an iteration: the unbalanced loads against the members' and slip elements' forces of the
// step, the three norms and the convergence decision. 0 when it failed (after its message).
int CheckIterationConvergence(const StressJob& job, StressRunWork& work, int iteration, bool repeated,
                              std::vector<double>& memberForces, StressIterationNorms& norms,
                              StressConvergence& decision);

// A norm from its sum of squares as the convergence file holds it: in single precision, held within the
// normal range.
float StoredStressNorm(double sum);

// The step's displacement so far and the iteration's increment (in the right-hand side) over every node's
// x and y equations, as stored norms; the equations no active element uses keep neither.
void AddIterationIncrement(const StressJob& job, StressStepVectors& v, float& total, float& increment);

// Whether the step brings anything to solve for: a load in the right-hand side or a prescribed
// displacement that is not 0.
bool IsAnyLoadApplied(const StressJob& job, const std::vector<double>& rightHandSide);

// The run's result files of its current step (the reactions computed first) in the driver's order.
int WriteStressStepResults(const StressJob& job, StressRunWork& work, StressFileOrder order);

}  // namespace vh::stress
