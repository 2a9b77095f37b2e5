#pragma once
#include "solvecore/field_solver_ids.h"
#include "solvecore/solver_help_contexts.h"

namespace vh::seepage {
// Which menu commands and panel buttons of the seepage SOLVE program are available, and the help
// context of each command and dialog.

// Menu and command ids of the main window, and the panel's buttons: every field solver's.
constexpr int kCmdNew = vh::solvecore::kFieldCmdNew;
constexpr int kCmdOpenDataFile = vh::solvecore::kFieldCmdOpenDataFile;
constexpr int kCmdOpenInitialConditions = vh::solvecore::kFieldCmdOpenInitialConditions;
constexpr int kCmdExit = vh::solvecore::kFieldCmdExit;
constexpr int kCmdStartTime = vh::solvecore::kFieldCmdStartTime;
constexpr int kCmdLoadCommandLine = vh::solvecore::kFieldCmdLoadCommandLine;
constexpr int kPanelStart = vh::solvecore::kFieldPanelStart;
constexpr int kPanelStop = vh::solvecore::kFieldPanelStop;
constexpr int kPanelHalt = vh::solvecore::kFieldPanelHalt;
constexpr int kPanelGraph = vh::solvecore::kFieldPanelGraph;

struct SolverMenuState {
    bool newProblem = false;
    bool openDataFile = false;
    bool openInitialConditions = false;
    bool exit = false;
    bool startTime = false;
    bool systemClose = false;  // Close of the system menu
};

// loaded: a problem is loaded; running: the run flag; analysisType of the problem.
SolverMenuState ComputeSolverMenuState(int loaded, int running, int analysisType);

struct PanelButtonState {
    bool start = false;
    bool stop = false;
    bool halt = false;
    bool graph = false;
};

PanelButtonState ComputePanelButtons(int loaded, int running, int analysisType, int haltRequested,
                                     bool graphOpen, int convergenceFileExists);

// The help contexts of the solvers' commands and dialogs.
using vh::solvecore::GetSolverDialogHelpContext;
using vh::solvecore::SolverHelpContextOfItem;

}  // namespace vh::seepage
