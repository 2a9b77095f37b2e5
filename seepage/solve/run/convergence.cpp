#include "seepage/solve/run/convergence.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/base/format.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/program_run.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/solver_text_output.h"
#include "solvecore/convergence_file.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

constexpr int kMsgNormIsZero = 1136;

constexpr vh::solvecore::ConvergenceFileLayout kSeepageConvergenceFile{".cnv", 77, 1025, 1038,
                                                                       kMsgCannotWriteToBuffer};

enum Direction { kFalling = 1, kRising = 2 };

struct ConvergenceState {
    float previousNorm = 0;
    int lastDirection = kRising;
    vh::solvecore::ConvergenceFile file{kSeepageConvergenceFile};
    int dataExist = 0;
};

ConvergenceState g_state;

bool IsFirstIterationOfRun(int restarted) {
    const SeepageRunState& run = g_seepageRun;
    return run.iteration == 1 && restarted == 0 && (run.currentStep == 0 || run.currentStep == run.startStep);
}

int CreateConvergenceFile() {
    const SolverProblem& p = g_solverProblem;
    vh::solvecore::ConvergenceFile& file = g_state.file;
    if (file.Create(file.PathFor(p.resultBasePath),
                    {p.projectTitle, p.projectComments, p.lastSavedDate, p.lastSavedTime}) < 0)
        return -1;
    g_state.dataExist = 1;
    return 1;
}

// The vector norm of the heads against the elevations, 1 added so a field at rest gives 1 exactly.
float HeadNorm() {
    const SolverProblem& p = g_solverProblem;
    const bool measured = p.view == kTwoDimensional || p.view == kAxisymmetric || p.view == kPlanView;
    return vh::solvecore::ConvergenceVectorNorm(
        p.NodeCount(),
        [&](int i) { return static_cast<long double>(p.nodeHeads[i].head) - NodeElevation(p.nodes[i]); },
        [&](int i) { return measured && g_seepageRun.nodeCodes[i] != NODE_UNUSED; });
}

// Narrows the bound on the conductivity change each time the norm turns around.
void FollowDirection(float change) {
    SolverProblem& p = g_solverProblem;
    const int direction = change < 0 ? kFalling : kRising;
    if (g_seepageRun.iteration == 2) {
        g_state.lastDirection = direction;
        return;
    }
    if (direction != g_state.lastDirection) {
        p.kChangeFactor = p.kChangeFactor / p.kRateOfChange;
        if (p.kChangeFactor < p.kMinChange) p.kChangeFactor = p.kMinChange;
    }
    g_state.lastDirection = direction;
}

}  // namespace

int AppendConvergenceFileLine(std::string_view line) {
    return g_state.file.Append({line});
}

int TestSeepageConvergence(int restarted) {
    const SolverProblem& p = g_solverProblem;
    const int step = g_seepageRun.currentStep;
    const int iteration = g_seepageRun.iteration;
    float percentChange = vh::solvecore::kFirstIterationChange;
    if (IsFirstIterationOfRun(restarted) && CreateConvergenceFile() < 0) return -1;
    const float previousNorm = g_state.previousNorm;
    const float norm = HeadNorm();
    g_state.previousNorm = norm;

    if (iteration > 1) {
        if (!vh::solvecore::NormPercentChange(previousNorm, norm, percentChange)) {
            ReportSeepageMessage(kMsgNormIsZero);
            return -1;
        }
        FollowDirection(norm - previousNorm);
    }
    const vh::solvecore::IterationRows rows =
        vh::solvecore::FormatIterationRows(step, iteration, norm, percentChange);
    ReportSeepageGraphPoint(step, iteration, norm, percentChange);
    ReportSeepagePanelLine(rows.panel);
    if (g_state.file.AppendIteration(rows, iteration) < 0) return -1;
    return percentChange < p.tolerancePercent ? 1 : 0;
}

void ReportStepNotConverged(int step, int iterations) {
    ReportSeepagePanelLine(vh::Format(
        " Not converged: step %d used its %d iterations without reaching the tolerance.", step, iterations));
}

void ResetSeepageConvergence() {
    g_state = ConvergenceState{};
}

const std::string& SeepageConvergenceFilePath() {
    return g_state.file.Path();
}

bool SeepageConvergenceFileCreated() {
    return g_state.file.Created();
}

int SeepageConvergenceDataExist() {
    return g_state.dataExist;
}

void MarkSeepageConvergenceDataExist() {
    g_state.dataExist = 1;
}

}  // namespace vh::seepage
