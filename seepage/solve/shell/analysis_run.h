#pragma once
// A run of the seepage solver without its windows: the preparation on the window thread, the body of the
// calculation thread, and the state the end of a run leaves. The program's window code calls these and
// adds the panel, menu and message work around them.

#include "seepage/solve/engine/seepage_job.h"

namespace vh {
class Window;
}

namespace vh::seepage {

// Where the run was started from: the panel's Start button, or a coupling master's order.
constexpr int kStartFromPanel = 189;
constexpr int kStartFromConsolidationMaster = 801;
constexpr int kStartFromDensityMaster = 102;

// Reloads the data file and prepares the tables, functions, node codes and initial heads of a run.
// Returns 1, or 0 after the message of what failed (the caller then ends the run with 0).
int PrepareAnalysisRun(const SeepageJob& job, int source, vh::Window* owner);

// Takes the lock file beside the data file (refused while another live run holds it), then writes the
// files due before the thread starts: the step-0 files of a transient run and the removal of the outputs
// the run replaces. Returns 1, or 0 after a message.
int WriteRunStartFiles(const SeepageJob& job);

// The calculation thread's work, reported through the job's run channel, whose RunEnded is its last act;
// it removes the lock file at its end, whatever happens.
// Returns 1 when the analysis completed, 0 when it failed or was stopped.
int RunAnalysisThread(const SeepageJob& job);

// The state after a run (or a failed start, whose lock file goes here): run flag cleared, tables emptied
// for the next Start, which reloads the file; the settings and paths stay.
void FinishAnalysisRunState(const SeepageJob& job);

}  // namespace vh::seepage
