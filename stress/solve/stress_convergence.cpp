/*
 * Judges each equilibrium iteration of a step from its norms and records it in the convergence
 * file, on the panel and in the graph. CheckStressConvergence writes the row first and then asks
 * DecideStressConvergence, which compares the norms with the problem's tolerances and with values
 * kept in the run's state. That state is set at iteration 1 of a step, so iterations must be
 * passed in order from 1. When a step uses up its iterations, EndUnconvergedStressStep reads the
 * same state to tell a slow step from one that ran away.
 */
#include "stress/solve/stress_convergence.h"

#include <cmath>

#include "framework/core/data_file_name.h"
#include "platform/base/format.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

namespace {

constexpr float kZeroNorm = 1e-19f;
constexpr float kUnknownChange = 1e19f;
constexpr float kBalancedRatio = 1e-5f;
constexpr float kDivergenceFactor = 1000.0f;
constexpr double kAtRest = 1e-8;

// A check that is switched off counts as met. With it on, the first iteration's change of 1e19
// exceeds any usual tolerance, so a second iteration follows unless another rule ends the step.
bool DisplacementCriterionMet(const StressProblem& p, float change) {
    return !p.displacementCheck || change <= p.displacementTolerance;
}

bool LoadCriterionMet(const StressProblem& p, int iteration, const StressIterationNorms& n,
                      const StressConvergenceState& state) {
    if (!p.loadCheck) return true;
    // A step of one iteration ends there whatever the loads say.
    if (iteration == 1 && p.maxIterations <= 1) return true;
    // No load was left unbalanced before a step's first iteration was solved: the one its update left
    // is the measure there, so that a load criterion alone still makes a nonlinear step iterate.
    const float unbalanced = iteration == 1 ? n.unbalanced : n.enteringUnbalanced;
    // Either test is enough. With 200 applied and 198 internal the difference is 1 per cent, which
    // meets a tolerance of 2; an unbalanced load of 0.001 also passes, as 0.001 / 200 is 5e-6.
    if (n.appliedLoad > 0.0f)
        return std::fabs(n.appliedLoad - n.internalForce) / n.appliedLoad * 100.0f <= p.loadTolerance ||
               unbalanced / n.appliedLoad <= kBalancedRatio;
    // Without applied load the first iteration's internal force is the measure: 0.5 after a first
    // 100 is 0.5 per cent. The unbalanced load is then compared as it stands, not as a ratio.
    return (state.firstInternalForce > 0.0f &&
            n.internalForce / state.firstInternalForce * 100.0f <= p.loadTolerance) ||
           unbalanced <= kBalancedRatio;
}

}  // namespace

bool StressStepRanAway(const StressConvergenceState& state) {
    // A first displacement of 0.002 sets the limit at 2. The finite test is needed because a NaN
    // compares false and would pass as small.
    return !std::isfinite(state.lastIncrement) || state.lastIncrement > kDivergenceFactor * state.firstTotal;
}

float StressPercentChange(int iteration, const StressIterationNorms& norms) {
    if (iteration <= 1) return kUnknownChange;
    // Keeps a step without movement from dividing by zero. Otherwise a correction of 0.002 on a
    // total of 0.05 gives 4 per cent.
    if (norms.total < kZeroNorm) return 0.0f;
    return std::fabs(norms.increment / norms.total) * 100.0f;
}

StressConvergence DecideStressConvergence(const StressProblem& p, int iteration,
                                          const StressIterationNorms& n, StressConvergenceState& state) {
    if (iteration <= 1) {
        state.referenceIncrement = n.total;
        state.firstInternalForce = n.internalForce;
        state.firstTotal = n.total;
    }
    // Stored before any return, so that the state holds the latest correction whichever way the
    // decision goes.
    state.lastIncrement = iteration <= 1 ? n.total : n.increment;
    if (n.unbalanced < kZeroNorm || n.total < kZeroNorm) return StressConvergence::Converged;
    const float change = StressPercentChange(iteration, n);
    if (DisplacementCriterionMet(p, change) && LoadCriterionMet(p, iteration, n, state))
        return StressConvergence::Converged;
    // A step that hardly moves, with its loads in balance, ends here even if the percentages,
    // unreliable for such small numbers, miss their tolerances.
    if (n.total < kAtRest &&
        std::fabs(static_cast<double>(n.appliedLoad) - static_cast<double>(n.internalForce)) < kAtRest)
        return StressConvergence::Converged;
    if (iteration > 1 && p.displacementCheck) {
        // The comparison is with the previous correction only. Corrections of 0.01, 0.5 and 20
        // grow 50 and 40 times and pass here, yet 20 exceeds 1000 times 0.01, which
        // StressStepRanAway finds at the end of the step.
        if (n.increment > kDivergenceFactor * state.referenceIncrement) return StressConvergence::Diverged;
        state.referenceIncrement = n.increment;
    }
    return StressConvergence::Iterate;
}

std::string StressConvergenceFilePath(const StressProblem& problem) {
    return vh::framework::PathWithoutExtension(problem.dataFilePath) + kStressConvergenceFile.extension;
}

int CheckStressConvergence(const StressJob& job, StressConvergenceState& state, int iteration,
                           const StressIterationNorms& norms, bool repeated, StressConvergence& decision) {
    decision = StressConvergence::Iterate;
    const StressProblem& p = job.problem;
    const int step = job.run.currentStep;
    const std::string path = StressConvergenceFilePath(p);
    // Every run replaces the file of the run before.
    if ((step == job.run.startStep && iteration == 1 && !state.solvingStepAgain) || !state.file.Created() ||
        state.file.Path() != path) {
        if (state.file.Create(job.channel, path, {p.title, p.comments, p.date, p.time}) < 0) return 0;
    }
    StressIterationRowValues row{step, iteration};
    row.percentChange = StressPercentChange(iteration, norms);
    // The first iteration shows the step's total displacement and applied load; later ones show
    // the correction and the unbalanced load they were solved for.
    row.displacement = iteration <= 1 ? norms.total : norms.increment;
    row.load = iteration <= 1 ? norms.appliedLoad : norms.enteringUnbalanced;
    row.internalForce = norms.internalForce;
    if (iteration <= 1 && repeated) job.channel.PanelLine("Adjusting fill elev. or Wendal boundary...");
    const vh::solvecore::IterationRows rows = FormatStressIterationRows(row);
    job.channel.PanelLine(rows.panel);
    if (state.file.AppendIteration(job.channel, rows, iteration) < 0) return 0;
    job.channel.GraphNorms(step, iteration, row.displacement, row.load);
    // Decided after the row is written, so a diverging iteration still appears in the file and the
    // graph.
    decision = DecideStressConvergence(p, iteration, norms, state);
    if (decision != StressConvergence::Diverged || state.divergenceLeftToDriver) return 1;
    return ReportStressStepRanAway(job, step, iteration);
}

int ReportStressStepRanAway(const StressJob& job, int step, int iterations) {
    job.Message(kMsgSolutionDivergent, vh::Format("%d     Iteration: %d", step, iterations));
    return 0;
}

void ReportStressStepNotConverged(const StressJob& job, int step, int iterations) {
    job.channel.PanelLine(vh::Format(
        " Not converged: step %d used its %d iterations without reaching the tolerance.", step, iterations));
    job.channel.unconvergedSteps.fetch_add(1);
    job.channel.StepNotConverged(step, iterations);
}

int EndUnconvergedStressStep(const StressJob& job, const StressConvergenceState& state, int step,
                             int iterations) {
    // Relies on the state of the step's last check, so it must be called before another step's
    // first iteration resets it.
    if (StressStepRanAway(state)) return ReportStressStepRanAway(job, step, iterations);
    ReportStressStepNotConverged(job, step, iterations);
    return 1;
}

}  // namespace vh::stress
