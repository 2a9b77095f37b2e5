// What the convergence graph shows of the stress problem: its time table and .cns file between runs, the
// run's step during one, with the displacement norm or the unbalanced load norm chosen in its Options.
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"
#include "stress/solve/stress_convergence.h"
#include "stress/solve/stress_convergence_file.h"
#include "stress/solve/stress_result_files.h"

namespace vh::stress {

const vh::solvecore::ConvergenceGraphIds& StressGraphSource::GraphIds() const {
    static const vh::solvecore::ConvergenceGraphIds ids = [] {
        vh::solvecore::ConvergenceGraphIds i;
        i.strTitle = 2354;            // "Convergence -  "
        i.msgPositiveInteger = 2163;  // "Data value must be an integer."
        i.msgEndAfterStart = 2633;
        i.msgStartAboveZero = 2632;
        i.seriesButtons[0] = 1101;  // Displacement Norm
        i.seriesButtons[1] = 1102;  // Unbalanced Load Norm
        return i;
    }();
    return ids;
}

const vh::solvecore::ConvergenceGraphTexts& StressGraphSource::GraphTexts() const {
    static const vh::solvecore::ConvergenceGraphTexts texts = [] {
        vh::solvecore::ConvergenceGraphTexts t;
        t.stepNumber = 2356;
        t.iteration = 2351;
        t.seriesTitles[0] = 2349;
        t.seriesTitles[1] = 2350;
        t.fontFace = 2060;
        return t;
    }();
    return texts;
}

int StressGraphSource::MaxIterations() const {
    return job_.problem.maxIterations;
}

int StressGraphSource::TimeStepCount() const {
    return static_cast<int>(job_.problem.timeSteps.size());
}

float StressGraphSource::ElapsedTimeOf(int step) const {
    return StressStepElapsedTime(job_.problem, step);
}

std::string StressGraphSource::ConvergenceFilePath() const {
    return StressConvergenceFilePath(job_.problem);
}

vh::solvecore::ConvergenceFileKind StressGraphSource::FileKind() const {
    return vh::solvecore::ConvergenceFileKind::TimeSteps;
}

vh::solvecore::ConvergenceFileReading StressGraphSource::FileReading() const {
    return StressConvergenceReading();
}

bool StressGraphSource::RunActive() const {
    return job_.channel.active.load();
}

int StressGraphSource::RunStep() const {
    return job_.channel.currentStep.load();
}

bool StressGraphSource::LoadTablesForGraph() {
    loadedForGraph = true;
    // The time table as DEFINE left it, which the graph's steps are matched against.
    return StressSolver().ReloadProblem() != 0;
}

void StressGraphSource::ForgetTablesLoadedForGraph() {
    if (!loadedForGraph) return;
    StressSolver().ForgetTables();
    loadedForGraph = false;
}

}  // namespace vh::stress
