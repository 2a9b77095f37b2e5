#pragma once
// The seepage engine's entry points for a run, without its windows: the preparation on the window thread,
// the files due before the run, the analysis of the calculation thread, and the tables forgotten after it.
// The field solvers' shell calls these and adds the lock file, the panel, menu and message work around them.

#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/run/consolidation_driver.h"
#include "seepage/solve/run/density_run.h"

namespace vh {
class Window;
}

namespace vh::seepage {

// Where the run was started from: the panel's Start button, or a coupling master's order.
constexpr int kStartFromPanel = 189;
constexpr int kStartFromConsolidationMaster = 801;
constexpr int kStartFromDensityMaster = 102;

// The ends of the exchange of a coupled run the program serves as its master's partner (none: a run of its
// own).
struct SeepageCouplingLinks {
    DensityPartnerLink* density = nullptr;
    SeepageConsolidationLink* consolidation = nullptr;
};

// Reloads the data file and prepares the tables, functions, node codes and initial heads of a run. The
// coupled runs start only by their master's order: a density-dependent run takes the transport problem's
// time steps, a consolidation run the stress problem's time steps and its elements' activation steps
// (into the consolidation link). Returns 1, or 0 after the message of what failed (the caller then ends
// the run with 0).
int PrepareAnalysisRun(const SeepageJob& job, int source, vh::Window* owner,
                       const SeepageCouplingLinks& links = {});

// The files due before the calculation thread starts, the run's lock already taken by the shell: the
// step-0 files of a transient run and the removal of the outputs the run replaces. Returns 1, or 0 after a
// message.
int WriteRunStartFiles(const SeepageJob& job);

// The calculation thread's analysis, reported through the job's run channel; the outputs of a run that
// failed are removed. A coupled run takes its turns through the master's exchange. Returns 1 when the
// analysis completed, 0 when it failed or was stopped.
int RunSeepageAnalysis(const SeepageJob& job, const SeepageCouplingLinks& links = {});

// After a run: the tables emptied for the next Start, which reloads the file; the settings and paths stay.
void ForgetAnalysisTables(const SeepageJob& job);

}  // namespace vh::seepage
