#include "thermal/solve/thermal_drivers.h"

#include <algorithm>

#include "thermal/solve/thermal_assembly.h"
#include "thermal/solve/thermal_boundary_values.h"
#include "thermal/solve/thermal_convergence.h"
#include "thermal/solve/thermal_flux_sections.h"
#include "thermal/solve/thermal_run_setup.h"

namespace vh::thermal {

namespace {

constexpr int kEndRun = -1;

// One iteration: 1 converged, 0 not yet, kEndRun when the run failed or was stopped.
int RunIteration(const ThermalJob& job, bool steady) {
    ThermalProblem& p = job.problem;
    if (!steady && !job.Active()) return kEndRun;
    if (!(steady ? AssembleSteadyThermalSystem(job) : AssembleTransientThermalSystem(job))) return kEndRun;
    if (!job.Active()) return kEndRun;
    // A steady run measures the change from the previous iteration; a time step keeps the previous step.
    if (steady) {
        for (NodeTemperature& t : p.temperatures) t.previous = t.current;
        if (!job.Active()) return kEndRun;
    }
    if (!SolveThermalSystem(job) || !job.Active()) return kEndRun;
    const int converged = CheckThermalConvergence(job);
    return converged < 0 ? kEndRun : converged;
}

int WriteStep(const ThermalJob& job) {
    return job.results == nullptr || job.results->Write(job) != 0;
}

}  // namespace

int SetUpThermalRun(const ThermalJob& job) {
    if (!PrepareThermalSystem(job) || !job.Active()) return 0;
    if (job.problem.view == kPlanView && !ComputePlanViewNodalAreas(job)) return 0;
    return LocateFluxSectionCrossings(job);
}

int RunSteadyStateThermal(const ThermalJob& job) {
    ThermalRunState& run = job.run;
    if (!SetUpThermalRun(job) || !UpdateThermalBoundaryValues(job)) return 0;
    run.currentStep = 0;
    run.iteration = 1;
    if (!job.Active()) return 0;
    job.channel.currentStep.store(0);
    job.channel.stepWillBeSaved.store(1);
    // Start cleared the halt flag: one set since then was pressed for this run and holds.
    job.channel.EnableHaltButton();
    int converged = 0;
    const int maximum = job.problem.maxIterations;
    // A halt ends the iterations after the one it came in, so that a halt pressed before the first still
    // leaves a solved field to write.
    while (run.iteration <= maximum && converged == 0) {
        converged = RunIteration(job, true);
        if (converged == kEndRun) return 0;
        ++run.iteration;
        if (job.channel.haltRequested.load() != 0) break;
    }
    if (converged == 0 && job.channel.haltRequested.load() == 0 && maximum > 0)
        ReportStepNotConverged(job, 0, maximum);
    if (!ComputeNodalHeatFlux(job) || !job.Active() || !WriteStep(job) || !job.Active()) return 0;
    return 1;
}

int RunTransientThermal(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    ThermalRunChannel& channel = job.channel;
    if (!SetUpThermalRun(job)) return 0;
    channel.EnableHaltButton();
    const int lastStep = static_cast<int>(p.timeSteps.size());
    const int maximum = p.maxIterations;
    const int firstStep = run.currentStep + 1;
    for (int step = firstStep; step <= lastStep; ++step) {
        std::fill(run.phaseFlags.begin(), run.phaseFlags.end(), kNoPhaseChange);
        std::fill(run.maxSlope.begin(), run.maxSlope.end(), 0.0f);
        std::fill(run.lastChange.begin(), run.lastChange.end(), 0.0f);
        std::fill(run.swinging.begin(), run.swinging.end(), 0);
        run.currentStep = step;
        channel.currentStep.store(step);
        channel.stepWillBeSaved.store(p.timeSteps[static_cast<std::size_t>(step - 1)].saveFlag == 1 ? 1 : 0);
        if (!job.Active() || !UpdateThermalBoundaryValues(job)) return 0;
        run.phaseStage = kSearchingRegion;
        run.phaseMessageShown = 0;
        run.iteration = 1;
        channel.DisableHaltButton();
        // Each step starts without a halt, but a Halt pressed since Start, before the first step could
        // take it, is the first step's.
        if (step > firstStep) channel.haltRequested.store(0);
        int converged = 0;
        bool halted = false;
        while (run.iteration <= maximum && !(run.phaseStage == kFinalIteration && converged == 1)) {
            if (run.iteration == 2) channel.EnableHaltButton();
            converged = RunIteration(job, false);
            if (converged == kEndRun) return 0;
            if (converged == 1 && run.phaseStage != kFinalIteration && !UpdatePhaseChangeRegion(job))
                return 0;
            if (channel.haltRequested.load() != 0) {
                halted = true;
                converged = 1;
                run.phaseStage = kFinalIteration;
            }
            ++run.iteration;
        }
        if (!(run.phaseStage == kFinalIteration && converged == 1) && !halted && maximum > 0)
            ReportStepNotConverged(job, step, maximum);
        if (!job.Active() || !ComputeNodalHeatFlux(job) || !job.Active()) return 0;
        if (channel.stepWillBeSaved.load() != 0 && (!WriteStep(job) || !job.Active())) return 0;
        for (NodeTemperature& t : p.temperatures) t.previous = t.current;
    }
    return 1;
}

}  // namespace vh::thermal
