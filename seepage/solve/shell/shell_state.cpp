#include "seepage/solve/shell/shell_state.h"

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/program_run.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::framework;

namespace vh::seepage {

SolverShellState g_solverShell;

void ResetSolverShellState() {
    g_solverShell = SolverShellState{};
    vh::seepage::SeepageRun().masterStopRequested.store(0);
}

int PrepareRunFilePaths() {
    const std::string& path = g_solverProblem.dataFilePath;
    int dot = 0, length = 0;
    if (!FindFileExtension(path, dot, length, kMsgInvalidDataFileName, ReportSeepageMessage)) return 0;
    // dot is just past the '.', so the stem keeps everything before it.
    const std::string stem = path.substr(0, dot - 1);
    g_solverShell.convergenceFilePath = stem + vh::LoadResString(kStrConvergenceExtension);
    g_solverShell.lockFilePath = stem + vh::LoadResString(kStrLockExtension);
    g_solverShell.convergenceFileExists = FileExists(g_solverShell.convergenceFilePath.c_str());
    return 1;
}

}  // namespace vh::seepage
