#include "seepage/solve/run/convergence.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/base/format.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/solver_text_output.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

constexpr int kMsgCannotOpenConvergenceFile = 1025;
constexpr int kMsgCannotCloseConvergenceFile = 1038;
constexpr int kMsgNormIsZero = 1136;
constexpr float kUnchangedPercent = 1000.0f;

enum Direction { kFalling = 1, kRising = 2 };

struct ConvergenceState {
    float previousNorm = 0;
    int lastDirection = kRising;
    std::string filePath;
    int dataExist = 0;
};

ConvergenceState g_state;

bool IsFirstIterationOfRun(int restarted) {
    const SeepageRunState& run = g_seepageRun;
    return run.iteration == 1 && restarted == 0 && (run.currentStep == 0 || run.currentStep == run.startStep);
}

int CreateConvergenceFile() {
    const SolverProblem& p = g_solverProblem;
    g_state.filePath = p.resultBasePath + ".cnv";
    SolverTextOutput out(kMsgCannotOpenConvergenceFile, kMsgCannotCloseConvergenceFile);
    if (!out.Create(g_state.filePath)) return -1;
    for (const std::string* title :
         {&p.projectTitle, &p.projectComments, &p.lastSavedDate, &p.lastSavedTime}) {
        if (!out.Line(*title)) return -1;
    }
    const std::string rule(77, '=');
    if (!out.Line("  ") || !out.Line("  ") || !out.Line("Convergence information.") || !out.Line(rule))
        return -1;
    if (!out.Finish()) return -1;
    g_state.dataExist = 1;
    return 1;
}

// The vector norm of the heads against the elevations, 1 added so a field at rest gives 1 exactly.
float HeadNorm() {
    const SolverProblem& p = g_solverProblem;
    const bool measured = p.view == kTwoDimensional || p.view == kAxisymmetric || p.view == kPlanView;
    long double sum = 0;
    for (int i = 0; i < p.NodeCount(); ++i) {
        if (!measured || g_seepageRun.nodeCodes[i] == NODE_UNUSED) continue;
        const long double d = static_cast<long double>(p.nodeHeads[i].head) - NodeElevation(p.nodes[i]);
        sum += d * d;
    }
    const float stored = static_cast<float>(sum);
    return static_cast<float>(std::sqrt(static_cast<double>(stored)) + 1.0);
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

static int AppendConvergenceFileLines(std::initializer_list<std::string_view> lines) {
    SolverTextOutput out(kMsgCannotOpenConvergenceFile, kMsgCannotCloseConvergenceFile);
    if (!out.Append(g_state.filePath)) return -1;
    for (std::string_view line : lines) {
        if (!out.Line(line)) return -1;
    }
    return out.Finish() ? 1 : -1;
}

int AppendConvergenceFileLine(std::string_view line) {
    return AppendConvergenceFileLines({line});
}

int TestSeepageConvergence(int restarted) {
    const SolverProblem& p = g_solverProblem;
    const int step = g_seepageRun.currentStep;
    const int iteration = g_seepageRun.iteration;
    float percentChange = kUnchangedPercent;
    if (IsFirstIterationOfRun(restarted) && CreateConvergenceFile() < 0) return -1;
    const float previousNorm = g_state.previousNorm;
    const float norm = HeadNorm();
    g_state.previousNorm = norm;

    std::string panel, file;
    const char* blankBefore = nullptr;
    if (iteration <= 1) {
        panel = vh::Format("%5d\t%d\t%11.6E", step, iteration, norm);
        file = vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.6E", step, iteration, norm);
        blankBefore = "   ";
    } else {
        if (!(std::fabs(previousNorm) >= 1.0f)) {
            ReportSeepageMessage(kMsgNormIsZero);
            return -1;
        }
        const float change = norm - previousNorm;
        percentChange = std::fabs(change) / previousNorm * 100.0f;
        FollowDirection(change);
        panel = vh::Format("%5d\t%d\t%11.6E\t%11.4E", step, iteration, norm, percentChange);
        file = vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.6E %%Change: %12.4E ", step, iteration,
                          norm, percentChange);
    }
    ReportSeepageGraphPoint(step, iteration, norm, percentChange);
    ReportSeepagePanelLine(panel);
    const int written =
        blankBefore ? AppendConvergenceFileLines({blankBefore, file}) : AppendConvergenceFileLine(file);
    if (written < 0) return -1;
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
    return g_state.filePath;
}

int SeepageConvergenceDataExist() {
    return g_state.dataExist;
}

void MarkSeepageConvergenceDataExist() {
    g_state.dataExist = 1;
}

}  // namespace vh::seepage
