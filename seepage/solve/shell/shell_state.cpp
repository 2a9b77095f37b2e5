/*
 * Holds the one SolverShellState that the solver's shell code shares, and names the two files a
 * run keeps beside its data file. A reset replaces the whole state with its defaults.
 */
#include "seepage/solve/shell/shell_state.h"

#include "framework/core/data_file_name.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::framework;

namespace vh::seepage {

SolverShellState g_solverShell;

void ResetSolverShellState() {
    g_solverShell = SolverShellState{};
}

int PrepareRunFilePaths(const SeepageJob& job, RunFilePaths& paths) {
    const std::string& path = job.problem.dataFilePath;
    int dot = 0, length = 0;
    // On a name without an extension paths stays as the caller passed it.
    if (!FindFileExtension(path, dot, length, kMsgInvalidDataFileName, nullptr)) {
        ReportSeepageMessage(job, kMsgInvalidDataFileName);
        return 0;
    }
    // dot is just past the '.', so the stem keeps everything before it.
    const std::string stem = path.substr(0, dot - 1);
    // For "dam.dat" dot is 4, so the stem is "dam" and the file "dam.cnv".
    paths.convergence = stem + vh::LoadResString(kStrConvergenceExtension);
    paths.lock = stem + vh::LoadResString(kStrLockExtension);
    return 1;
}

}  // namespace vh::seepage
