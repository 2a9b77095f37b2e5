#include "seepage/solve/run/drivers.h"

#include <algorithm>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/gauss_state_update.h"
#include "seepage/solve/engine/program_run.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/nodal_fluxes.h"
#include "seepage/solve/run/result_file_writers.h"
#include "seepage/solve/run/run_files.h"
#include "seepage/solve/run/seepage_face_review.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

constexpr int kEndRun = -1;

// One Picard iteration: 1 converged, 0 not yet, kEndRun when the run failed or was stopped.
int RunIteration(bool steady, int restarted) {
    SolverProblem& p = g_solverProblem;
    if (!IsSeepageRunActive()) return kEndRun;
    if (!(steady ? AssembleSteadySeepageSystem() : AssembleTransientSeepageSystem())) return kEndRun;
    // Steady state measures the change from the previous iteration; a time step keeps the previous step.
    if (steady) {
        for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
    }
    if (!IsSeepageRunActive()) return kEndRun;
    if (!SolveSeepageSystem()) return kEndRun;
    for (int i = 0; i < p.NodeCount(); ++i) p.nodeHeads[i].head = g_seepageRun.rightHandSide[i];
    if (!IsSeepageRunActive()) return kEndRun;
    return TestSeepageConvergence(restarted);
}

// One pass through a step's iterations. 1 when the pass ended (converged, halted or out of iterations),
// kEndRun otherwise. A pass that used up its iterations is reported as not converged.
int RunPass(bool steady, int restarted) {
    SeepageRunState& run = g_seepageRun;
    const int maximum = g_solverProblem.maxIterations;
    vh::seepage::SeepageRun().EnableHaltButton();
    vh::seepage::SeepageRun().haltRequested.store(0);
    run.iteration = 1;
    int converged = 0;
    bool halted = false;
    while (run.iteration <= maximum && !converged && !halted) {
        converged = RunIteration(steady, restarted);
        if (converged == kEndRun) return kEndRun;
        halted = vh::seepage::SeepageRun().haltRequested.load() != 0;
        ++run.iteration;
    }
    if (!converged && !halted && maximum > 0) ReportStepNotConverged(run.currentStep, maximum);
    return 1;
}

// Passes until the seepage-face review turns no more nodes. 1, or kEndRun.
int IterateStep(bool steady) {
    int restarted = 0;
    for (;;) {
        if (RunPass(steady, restarted) == kEndRun) return kEndRun;
        if (!IsSeepageRunActive()) return kEndRun;
        const int review = ReviewSeepageFace();
        if (review == kEndRun) return kEndRun;
        if (review == 0) return 1;
        restarted = 1;
    }
}

// The result files of one step appear as a set, as the steps before a stop do: when the step ends before
// its last file (one that cannot be written, a stop between them), the files it had written go with the
// rest, so no reader takes part of a step for the whole. Files of an earlier run stay while none of the
// step's new ones has replaced them.
class StepFileSet {
  public:
    explicit StepFileSet(int step) : step_(step) {}
    ~StepFileSet() {
        if (begun_ && !complete_) RemoveStepResultFiles(step_);
    }
    StepFileSet(const StepFileSet&) = delete;
    StepFileSet& operator=(const StepFileSet&) = delete;

    bool Write(int (*writer)()) {
        const bool written = writer() != 0;
        begun_ = begun_ || written;
        return written;
    }
    int Complete() {
        complete_ = true;
        return 1;
    }

  private:
    int step_;
    bool begun_ = false;
    bool complete_ = false;
};

int WriteSteadyResults() {
    StepFileSet files(g_seepageRun.currentStep);
    if (!ComputeSteadyGaussPointWaterContents() || !files.Write(WriteSeepageMaterialFile)) return 0;
    if (!IsSeepageRunActive() || !ComputeNodalFluxes()) return 0;
    if (!IsSeepageRunActive() || !files.Write(WriteSeepageVelocityFile)) return 0;
    if (!IsSeepageRunActive() || !ComputeFluxSectionFluxes() || !files.Write(WriteSeepageFluxFile)) return 0;
    if (!IsSeepageRunActive() || !files.Write(WriteSeepageHeadFile)) return 0;
    return files.Complete();
}

int WriteTransientResults() {
    StepFileSet files(g_seepageRun.currentStep);
    if (!files.Write(WriteSeepageHeadFile) || !files.Write(WriteSeepageVelocityFile) ||
        !ComputeFluxSectionFluxes() || !files.Write(WriteSeepageFluxFile) || !RefreshGaussPointState() ||
        !files.Write(WriteSeepageMaterialFile))
        return 0;
    return files.Complete();
}

}  // namespace

int RunSteadyStateAnalysis() {
    if (!SetStepBoundaryValues()) return 0;
    vh::seepage::SeepageRun().stepWillBeSaved.store(1);
    if (!IsSeepageRunActive()) return 0;
    if (IterateStep(true) == kEndRun) return 0;
    // Nothing is solved again: the factor's memory serves the results instead.
    g_seepageRun.system.ReleaseFactor();
    if (!WriteSteadyResults()) return 0;
    return IsSeepageRunActive() ? 1 : 0;
}

int RunTransientAnalysis() {
    SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    const int lastStep = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    vh::seepage::SeepageRunChannel& channel = vh::seepage::SeepageRun();
    for (int step = run.currentStep + 1; step <= lastStep; ++step) {
        run.currentStep = step;
        channel.currentStep.store(step);
        if (!IsSeepageRunActive()) return 0;
        if (!SetStepBoundaryValues()) return 0;
        channel.stepWillBeSaved.store(p.timeSteps[step - 1].saveFlag == 1 ? 1 : 0);
        if (IterateStep(false) == kEndRun) return 0;
        if (!ComputeNodalFluxes() || !AccumulateNodalVolumes()) return 0;
        if (channel.stepWillBeSaved.load() && !WriteTransientResults()) return 0;
        for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
    }
    return 1;
}

}  // namespace vh::seepage
