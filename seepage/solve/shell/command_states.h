#pragma once
#include "solvecore/solver_help_contexts.h"

namespace vh::seepage {
// Which menu commands and panel buttons of the seepage SOLVE program are available, and the help
// context of each command and dialog.

// Menu and command ids of the main window.
constexpr int kCmdNew = 102;
constexpr int kCmdOpenDataFile = 105;
constexpr int kCmdOpenInitialConditions = 106;
constexpr int kCmdExit = 110;
constexpr int kCmdStartTime = 124;
constexpr int kCmdHelpTopics = 112;
constexpr int kCmdUsingHelp = 40001;
constexpr int kCmdAbout = 109;
constexpr int kCmdLoadCommandLine = 120;

// Panel buttons and commands.
constexpr int kPanelStart = 189;
constexpr int kPanelStop = 206;
constexpr int kPanelHalt = 207;
constexpr int kPanelGraph = 182;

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
