#pragma once
// The convergence test after every solution of a step's equations, the convergence file (result base
// path + ".cnv") and the lines other stages add to it. What the test keeps between iterations lives in
// the job's run state.
#include <string>
#include <string_view>

#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

// 1 converged, 0 not yet, -1 the run must stop (reported). `restarted` is 1 on the passes a seepage-face
// review started again, so the convergence file is created only at the first iteration of a run.
int TestSeepageConvergence(const SeepageJob& job, int restarted);

// Adds a line at the end of the convergence file. Returns 1, or -1 after a reported failure.
int AppendConvergenceFileLine(const SeepageJob& job, std::string_view line);

// A step's pass that used up its iterations without converging is marked in the panel, so its results are
// not taken for converged ones. The convergence file is left to its iteration lines, which other programs
// read.
void ReportStepNotConverged(const SeepageJob& job, int step, int iterations);

// Forgets the state of the last run: norms, directions, the file's path and whether it exists.
void ResetSeepageConvergence(SeepageRunState& run);

// The path of the run's file, empty before its first iteration.
const std::string& SeepageConvergenceFilePath(const SeepageRunState& run);
// Whether this run made the file (a file in its place that the run could not replace is another's).
bool SeepageConvergenceFileCreated(const SeepageRunState& run);
// 1 once the file was created in this run (the panel's Graph button depends on it).
int SeepageConvergenceDataExist(const SeepageRunState& run);
// Set when the file is scanned for the graph as well.
void MarkSeepageConvergenceDataExist(SeepageRunState& run);

}  // namespace vh::seepage
