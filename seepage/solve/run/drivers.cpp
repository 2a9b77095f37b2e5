#include "seepage/solve/run/drivers.h"

#include <algorithm>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/gauss_state_update.h"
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

// The run flag: set while the run may go on, cleared by Stop.
bool IsActive(const SeepageJob& job) {
    return job.channel.active.load();
}

// One Picard iteration: 1 converged, 0 not yet, kEndRun when the run failed or was stopped.
int RunIteration(const SeepageJob& job, bool steady, int restarted) {
    SolverProblem& p = job.problem;
    if (!IsActive(job)) return kEndRun;
    if (!(steady ? AssembleSteadySeepageSystem(job) : AssembleTransientSeepageSystem(job))) return kEndRun;
    // Steady state measures the change from the previous iteration; a time step keeps the previous step.
    if (steady) {
        for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
    }
    if (!IsActive(job)) return kEndRun;
    if (!SolveSeepageSystem(job)) return kEndRun;
    for (int i = 0; i < p.NodeCount(); ++i) p.nodeHeads[i].head = job.run.rightHandSide[i];
    if (!IsActive(job)) return kEndRun;
    return TestSeepageConvergence(job, restarted);
}

// One pass through a step's iterations. 1 when the pass ended (converged, halted or out of iterations),
// kEndRun otherwise. A pass that used up its iterations is reported as not converged.
int RunPass(const SeepageJob& job, bool steady, int restarted) {
    SeepageRunState& run = job.run;
    const int maximum = job.problem.maxIterations;
    job.channel.EnableHaltButton();
    job.channel.haltRequested.store(0);
    run.iteration = 1;
    int converged = 0;
    bool halted = false;
    while (run.iteration <= maximum && !converged && !halted) {
        converged = RunIteration(job, steady, restarted);
        if (converged == kEndRun) return kEndRun;
        halted = job.channel.haltRequested.load() != 0;
        ++run.iteration;
    }
    if (!converged && !halted && maximum > 0) ReportStepNotConverged(job, run.currentStep, maximum);
    return 1;
}

// Passes until the seepage-face review turns no more nodes. 1, or kEndRun.
int IterateStep(const SeepageJob& job, bool steady) {
    int restarted = 0;
    for (;;) {
        if (RunPass(job, steady, restarted) == kEndRun) return kEndRun;
        if (!IsActive(job)) return kEndRun;
        const int review = ReviewSeepageFace(job);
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
    explicit StepFileSet(const SeepageJob& job) : job_(job), step_(job.run.currentStep) {}
    ~StepFileSet() {
        if (begun_ && !complete_) RemoveStepResultFiles(job_.problem, step_);
    }
    StepFileSet(const StepFileSet&) = delete;
    StepFileSet& operator=(const StepFileSet&) = delete;

    bool Write(int (*writer)(const SeepageJob&)) {
        const bool written = writer(job_) != 0;
        begun_ = begun_ || written;
        return written;
    }
    int Complete() {
        complete_ = true;
        return 1;
    }

  private:
    const SeepageJob& job_;
    int step_;
    bool begun_ = false;
    bool complete_ = false;
};

int WriteSteadyResults(const SeepageJob& job) {
    StepFileSet files(job);
    if (!ComputeSteadyGaussPointWaterContents(job) || !files.Write(WriteSeepageMaterialFile)) return 0;
    if (!IsActive(job) || !ComputeNodalFluxes(job)) return 0;
    if (!IsActive(job) || !files.Write(WriteSeepageVelocityFile)) return 0;
    if (!IsActive(job) || !ComputeFluxSectionFluxes(job) || !files.Write(WriteSeepageFluxFile)) return 0;
    if (!IsActive(job) || !files.Write(WriteSeepageHeadFile)) return 0;
    return files.Complete();
}

}  // namespace

int WriteTransientResults(const SeepageJob& job) {
    StepFileSet files(job);
    if (!files.Write(WriteSeepageHeadFile) || !files.Write(WriteSeepageVelocityFile) ||
        !ComputeFluxSectionFluxes(job) || !files.Write(WriteSeepageFluxFile) ||
        !RefreshGaussPointState(job) || !files.Write(WriteSeepageMaterialFile))
        return 0;
    return files.Complete();
}

int RunSteadyStateAnalysis(const SeepageJob& job) {
    if (!SetStepBoundaryValues(job)) return 0;
    job.channel.stepWillBeSaved.store(1);
    if (!IsActive(job)) return 0;
    if (IterateStep(job, true) == kEndRun) return 0;
    // Nothing is solved again: the factor's memory serves the results instead.
    job.run.system.ReleaseFactor();
    if (!WriteSteadyResults(job)) return 0;
    return IsActive(job) ? 1 : 0;
}

int RunTransientAnalysis(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const int lastStep = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    SeepageRunChannel& channel = job.channel;
    for (int step = run.currentStep + 1; step <= lastStep; ++step) {
        run.currentStep = step;
        channel.currentStep.store(step);
        if (!IsActive(job)) return 0;
        if (!SetStepBoundaryValues(job)) return 0;
        channel.stepWillBeSaved.store(p.timeSteps[step - 1].saveFlag == 1 ? 1 : 0);
        if (IterateStep(job, false) == kEndRun) return 0;
        if (!ComputeNodalFluxes(job) || !AccumulateNodalVolumes(job)) return 0;
        if (channel.stepWillBeSaved.load() && !WriteTransientResults(job)) return 0;
        for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
    }
    return 1;
}

}  // namespace vh::seepage
