#pragma once
// The result files of a written step: temperature (t), thermal gradient (g), heat flux (j, with flux
// sections only) and material properties (r), each written whole under a temporary name and put in place
// only complete. A step whose files cannot all be written keeps none of them, and the run ends.
#include <string>

#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

class ThermalResultFiles final : public ThermalStepResults {
  public:
    int Write(const ThermalJob& job) override;
};

// The files of the current step, in the order of the analysis (steady: t, g, j, r; transient: g, j, t, r).
// 1, or 0 after a message (or when the run was stopped) with none of the step's files left.
int WriteThermalStepFiles(const ThermalJob& job);

// The temperature file of `step` from the current temperatures and the nodal heat flux held, to `path`.
// 1, or 0 after a message.
int WriteThermalTemperatureFileTo(const ThermalJob& job, const std::string& path, int step);

// The step files one at a time. 1, or 0 after a message.
int WriteThermalGradientFile(const ThermalJob& job);
int WriteThermalMaterialFile(const ThermalJob& job);
int WriteThermalHeatFluxFile(const ThermalJob& job);

// Before a transient run: the initial temperatures (".tin") and copies of the initial temperature file's
// gradient, material and heat-flux files (".gin", ".rin", ".jin"), unless the run goes on from a saved
// step of this problem, whose initial-state files stay those of the run that saved it. 1, or 0 after a
// message.
int WriteThermalInitialFiles(const ThermalJob& job);

// Before every run: this problem's step files from the start step on (steady state: every one but step
// 0, and the initial-state files), each deleted file's name told to the panel after "Deleting old output
// files...". Only names a run writes are touched. 1, or 0 after "Invalid Data File Name.".
int DeleteOldThermalOutputs(const ThermalJob& job);

// After a run that failed (not one stopped) before it saved a step: the initial-state files it wrote and
// the convergence file it made, so that no result of a run that gave none is left to be shown.
void RemoveOutputsOfFailedThermalRun(const ThermalJob& job);

// The elapsed time a file of the step states: 0 for step 0 (and before the first step).
float ThermalStepElapsedTime(const ThermalProblem& problem, int step);

}  // namespace vh::thermal
