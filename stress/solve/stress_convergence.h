#pragma once
// The convergence check after every equilibrium iteration of a load or time step: the iteration's row in
// the convergence file, the panel and the graph, and whether the step has converged, has diverged or
// iterates again. What it keeps between iterations belongs to the run, so every run starts afresh.
#include <string>

#include "solvecore/convergence_file.h"
#include "stress/solve/stress_convergence_file.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// The norms of one iteration, in the units of the problem.
struct StressIterationNorms {
    // The displacements accumulated over the step so far (this iteration's included), and this
    // iteration's correction: over the nodes' x and y unknowns.
    float total = 0;
    float increment = 0;
    // The unbalanced load this iteration was solved for (0 on a step's first iteration), and the one
    // left after its stress update.
    float enteringUnbalanced = 0;
    float unbalanced = 0;
    // The step's applied load and the internal force of the stresses changed since the step began.
    float appliedLoad = 0;
    float internalForce = 0;
};

// What the check keeps from one iteration to the next within a run.
struct StressConvergenceState {
    vh::solvecore::ConvergenceFile file{kStressConvergenceFile};
    // The step's first total displacement, then the previous iteration's increment: an increment a
    // thousand times larger diverges.
    float referenceIncrement = 0;
    // The internal force of the step's first iteration: the measure of a step without applied load.
    float firstInternalForce = 0;
    // The step's first total displacement and its latest correction: a step that ends on its iteration
    // limit is judged by them.
    float firstTotal = 0;
    float lastIncrement = 0;
    // Set by a driver that solves a diverging step again another way: a divergence within the step is left
    // to it (the decision says so, no message is shown).
    bool divergenceLeftToDriver = false;
    // Set while a step is solved again: its rows go on in the run's file, even at the start step.
    bool solvingStepAgain = false;
};

enum class StressConvergence { Iterate, Converged, Diverged };

// The per-cent change of the step's displacement this iteration made (1e19 at the first: not known).
float StressPercentChange(int iteration, const StressIterationNorms& norms);

// The decision alone, on the problem's criteria and its iteration limit; keeps the reference increment.
StressConvergence DecideStressConvergence(const StressProblem& problem, int iteration,
                                          const StressIterationNorms& norms, StressConvergenceState& state);

// The whole check of iteration `iteration` of the run's current step: the file (made anew at the run's
// first call, replacing an earlier run's), the panel row, the graph point and the decision. `repeated`:
// a pass repeated at the seepage solver's request. 1 with `decision` set, or 0 after a message (a file
// that failed, or a divergence, which sets `decision` to Diverged, unless the state leaves divergence to
// the driver: then 1).
int CheckStressConvergence(const StressJob& job, StressConvergenceState& state, int iteration,
                           const StressIterationNorms& norms, bool repeated, StressConvergence& decision);

// The convergence file of the job's problem.
std::string StressConvergenceFilePath(const StressProblem& problem);

// A step whose iterations ran out before it converged: the run goes on with it, and the panel, the graph
// and the run's count of such steps say so.
void ReportStressStepNotConverged(const StressJob& job, int step, int iterations);

// Whether the step's latest correction ran away: more than a thousand times the step's first displacement,
// or no number.
bool StressStepRanAway(const StressConvergenceState& state);

// A divergent step is no result: the divergence message for the step and its last iteration. Always 0.
int ReportStressStepRanAway(const StressJob& job, int step, int iterations);

// The end of a step (of every driver) that used its `iterations` without converging. One whose corrections
// ran away, its latest more than a thousand times the step's first displacement or no number, is no
// result: 0 after the divergence message, so that none of its files is written. The check within the step
// compares each correction only with the one before, so a correction that grows a few times at each
// iteration passes it. Any other goes on with what it reached, said as ReportStressStepNotConverged: 1.
int EndUnconvergedStressStep(const StressJob& job, const StressConvergenceState& state, int step,
                             int iterations);

}  // namespace vh::stress
