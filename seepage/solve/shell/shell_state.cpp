#include "seepage/solve/shell/shell_state.h"

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::framework;

namespace vh::seepage {

SolverShellState g_solverShell;

void ResetSolverShellState() {
    g_solverShell = SolverShellState{};
}

int PrepareRunFilePaths(const SeepageJob& job) {
    const std::string& path = job.problem.dataFilePath;
    int dot = 0, length = 0;
    if (!FindFileExtension(path, dot, length, kMsgInvalidDataFileName, nullptr)) {
        ReportSeepageMessage(job, kMsgInvalidDataFileName);
        return 0;
    }
    // dot is just past the '.', so the stem keeps everything before it.
    const std::string stem = path.substr(0, dot - 1);
    g_solverShell.convergenceFilePath = stem + vh::LoadResString(kStrConvergenceExtension);
    g_solverShell.lockFilePath = stem + vh::LoadResString(kStrLockExtension);
    g_solverShell.convergenceFileExists = FileExists(g_solverShell.convergenceFilePath.c_str());
    return 1;
}

}  // namespace vh::seepage
