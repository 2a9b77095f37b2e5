#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The steady-state and transient drivers of a seepage run, on the calculation thread: per step the
// boundary values, Picard iterations of assembly, prescribed heads, solution and convergence test, the
// seepage-face review, then the step's derived results and files.

// 1 when the analysis completed with the run still active, 0 when it failed or was stopped.
int RunSteadyStateAnalysis(const SeepageJob& job);

// Steps from the one after the current step to the last. 1 when all are done (or none was left), 0 when
// the run failed or was stopped.
int RunTransientAnalysis(const SeepageJob& job);

// The files of a time step that is done, as one set: heads, velocities, flux sections and the material
// state. 1, or 0 after a message (the step's files written so far removed again).
int WriteTransientResults(const SeepageJob& job);

}  // namespace vh::seepage
