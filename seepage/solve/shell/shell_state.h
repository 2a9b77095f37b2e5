#pragma once
// The state of the seepage SOLVE program around the problem and its runs: how it was started, what is
// loaded and the flags a master's orders set. The problem, the start step and the initial-condition files
// live in the program's run (its SeepageJob); the files beside the data file in the shell's traits.
#include <atomic>
#include <string>

#include "platform/ipc/session_id.h"
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

struct SolverShellState {
    vh::SessionId masterSession = 0;  // the master program that started this one; 0 = none
    std::string commandLinePath;  // the data file named on the command line or handed over, not yet loaded
    int problemLoaded = 0;        // 1 from the start of a load until the problem is forgotten
    int commandLineLoadDone = 0;  // 1 after a successful load of commandLinePath
    int defaultInitialFilesInUse = 0;
    int initialTypeSelection = 0;           // last choice of the Type box of Open Initial Conditions
    long long lastCouplingMessageTime = 0;  // seconds; when the master last sent an order
};

extern SolverShellState g_solverShell;

void ResetSolverShellState();

// String ids of the files beside the data file.
constexpr int kStrLockExtension = 1089;         // ".lkv"
constexpr int kStrConvergenceExtension = 1072;  // ".cnv"

// The files beside the data file that a run takes: its lock file and its convergence file.
struct RunFilePaths {
    std::string lock;         // data-file path with ".lkv" for its extension
    std::string convergence;  // data-file path with ".cnv" for its extension
};

// The run's files from the problem's data-file path. 1, or 0 after message 1074 (through the job's
// channel) when the name has no extension.
int PrepareRunFilePaths(const SeepageJob& job, RunFilePaths& paths);

}  // namespace vh::seepage
