/*
 * Judges after each solution whether a step's iterations may stop. TestSeepageConvergence reduces
 * the head field to one norm, compares it with the norm of the call before, reports the pair to
 * the graph, the panel and the convergence file, and answers from the percentage change. The
 * previous norm and its direction sit in job.run.convergence, so calls have to come in iteration
 * order with the run's step and iteration already set. Testing also has a side effect: it tightens
 * the problem's kChangeFactor when the norm swings back.
 */
#include "seepage/solve/run/convergence.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/base/format.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "solvecore/convergence_file.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::seepage {

namespace {

constexpr int kMsgNormIsZero = 1136;

// Iteration 1 comes round again in each later step and after a seepage-face restart. Both are
// ruled out here, since the file would otherwise be created anew in the middle of a run.
bool IsFirstIterationOfRun(const SeepageRunState& run, int restarted) {
    return run.iteration == 1 && restarted == 0 && (run.currentStep == 0 || run.currentStep == run.startStep);
}

int CreateConvergenceFile(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    SeepageConvergenceState& state = job.run.convergence;
    if (state.file.Create(job.channel, state.file.PathFor(p.resultBasePath),
                          {p.projectTitle, p.projectComments, p.lastSavedDate, p.lastSavedTime}) < 0)
        return -1;
    state.dataExist = 1;
    return 1;
}

// The vector norm of the heads against the elevations, 1 added so a field at rest gives 1 exactly.
float HeadNorm(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    // With any other view the filter below rejects every node.
    const bool measured = p.view == kTwoDimensional || p.view == kAxisymmetric || p.view == kPlanView;
    return vh::solvecore::ConvergenceVectorNorm(
        p.NodeCount(),
        [&](int i) { return static_cast<long double>(p.nodeHeads[i].head) - NodeElevation(p, p.nodes[i]); },
        [&](int i) { return measured && job.run.nodeCodes[i] != NODE_UNUSED; });
}

// Narrows the bound on the conductivity change each time the norm turns around.
void FollowDirection(const SeepageJob& job, float change) {
    SolverProblem& p = job.problem;
    SeepageConvergenceState& state = job.run.convergence;
    const int direction = change < 0 ? SeepageConvergenceState::kFalling : SeepageConvergenceState::kRising;
    // Iteration 2 is the first with a change to look at, so it only records the direction and
    // replaces the one left by the step before.
    if (job.run.iteration == 2) {
        state.lastDirection = direction;
        return;
    }
    if (direction != state.lastDirection) {
        // With a factor of 0.5, a rate of 2 and a minimum of 0.2, the first turn gives 0.25; the
        // second gives 0.125, which is raised to 0.2.
        p.kChangeFactor = p.kChangeFactor / p.kRateOfChange;
        if (p.kChangeFactor < p.kMinChange) p.kChangeFactor = p.kMinChange;
    }
    state.lastDirection = direction;
}

}  // namespace

int AppendConvergenceFileLine(const SeepageJob& job, std::string_view line) {
    return job.run.convergence.file.Append(job.channel, {line});
}

int TestSeepageConvergence(const SeepageJob& job, int restarted) {
    const SolverProblem& p = job.problem;
    SeepageConvergenceState& state = job.run.convergence;
    const int step = job.run.currentStep;
    const int iteration = job.run.iteration;
    // Iteration 1 has no earlier norm in its step, so this constant is reported and held against
    // the tolerance instead.
    float percentChange = vh::solvecore::kFirstIterationChange;
    if (IsFirstIterationOfRun(job.run, restarted) && CreateConvergenceFile(job) < 0) return -1;
    // Taken out before the new norm overwrites it. The norm is stored in iteration 1 too, or
    // iteration 2 would have nothing to compare with.
    const float previousNorm = state.previousNorm;
    const float norm = HeadNorm(job);
    state.previousNorm = norm;

    if (iteration > 1) {
        if (!vh::solvecore::NormPercentChange(previousNorm, norm, percentChange)) {
            ReportSeepageMessage(job, kMsgNormIsZero);
            return -1;
        }
        FollowDirection(job, norm - previousNorm);
    }
    const vh::solvecore::IterationRows rows =
        vh::solvecore::FormatIterationRows(step, iteration, norm, percentChange);
    ReportSeepageGraphPoint(job, step, iteration, norm, percentChange);
    ReportSeepagePanelLine(job, rows.panel);
    if (state.file.AppendIteration(job.channel, rows, iteration) < 0) return -1;
    // The comparison is strict: with a tolerance of 1, a change of 0.4 converges and a change of
    // exactly 1 does not.
    return percentChange < p.tolerancePercent ? 1 : 0;
}

void ReportStepNotConverged(const SeepageJob& job, int step, int iterations) {
    ReportSeepagePanelLine(job, vh::Format(" Not converged: step %d used its %d iterations without reaching "
                                           "the tolerance.",
                                           step, iterations));
    job.channel.unconvergedSteps.fetch_add(1);
}

void ResetSeepageConvergence(SeepageRunState& run) {
    run.convergence = SeepageConvergenceState{};
}

const std::string& SeepageConvergenceFilePath(const SeepageRunState& run) {
    return run.convergence.file.Path();
}

bool SeepageConvergenceFileCreated(const SeepageRunState& run) {
    return run.convergence.file.Created();
}

int SeepageConvergenceDataExist(const SeepageRunState& run) {
    return run.convergence.dataExist;
}

// The file object is left alone, so this flag can be 1 while SeepageConvergenceFileCreated still
// answers false.
void MarkSeepageConvergenceDataExist(SeepageRunState& run) {
    run.convergence.dataExist = 1;
}

}  // namespace vh::seepage
