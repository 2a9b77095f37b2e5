#pragma once
// The result files of a written step: temperature (t), thermal gradient (g), heat flux (j, with flux
// sections only) and material properties (r), each written whole under a temporary name; a step's files
// take their places together once every one is complete. A step whose files cannot all be written leaves
// the files of its number as they were (a steady state's earlier results stay whole), and the run ends.
#include <string>

#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

class ThermalResultFiles final : public ThermalStepResults {
  public:
    int Write(const ThermalJob& job) override;
};

// The files of the current step, in the order of the analysis (steady: t, g, j, r; transient: g, j, t, r).
// 1, or 0 after a message naming the file (or when the run was stopped) with none of them in place.
int WriteThermalStepFiles(const ThermalJob& job);

// The temperature file of `step` from the current temperatures and the nodal heat flux held, to `path`.
// 1, or 0 after a message.
int WriteThermalTemperatureFileTo(const ThermalJob& job, const std::string& path, int step);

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
// the convergence file it made, so that no result of a run that gave none is left to be shown; a steady
// state's earlier convergence file is put back beside the earlier results it belongs to.
void RemoveOutputsOfFailedThermalRun(const ThermalJob& job);

// The elapsed time a file of the step states: 0 for step 0 (and before the first step).
float ThermalStepElapsedTime(const ThermalProblem& problem, int step);

}  // namespace vh::thermal
