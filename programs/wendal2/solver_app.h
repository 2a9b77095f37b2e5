#pragma once
// The windows of the seepage SOLVE program (Wendal2) over the solvers' shell: its traits, the panel's own
// commands and the dialogs. Everything here runs on the interface thread;
// the calculation thread reaches it only through posted and sent messages.
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "solvecore/solver_shell.h"

namespace wendal2 {

// Panel commands besides its buttons.
constexpr int kPanelPrepare = 250;
constexpr int kPanelClearDataFile = 251;
constexpr int kPanelClearPwpFile = 252;
constexpr int kPanelClearHeadTexts = 253;
constexpr int kPanelRefreshTexts = 254;
constexpr int kPanelClearPwpTexts = 255;
constexpr int kPanelClearStartTexts = 258;
constexpr int kPanelEnableHalt = 259;  // the drivers' next pass enables Halt Iteration again

// Timers of the panel.
constexpr unsigned kIconTimer = 209;

using SolverWindows = vh::solvecore::SolverWindows;
// The shell's windows: the main window, the panel and the graph window.
inline SolverWindows& g_windows = vh::solvecore::g_solverWindows;

using vh::solvecore::AddPanelLine;
using vh::solvecore::EmptyPanelList;
using vh::solvecore::IsRunThreadAlive;
using vh::solvecore::ShowSolverMessage;
using vh::solvecore::UpdateMenuState;
using vh::solvecore::UpdatePanelButtons;

// Installs Wendal2's traits; then the shell's start-up and message loop. Returns the exit code.
int RunWendal2(int argc, char** argv);
// The start-up without the loop, on an interface already started: Wendal2's traits installed, then the
// shell's windows with the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);

vh::LRESULT StartTimeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);

// Panel.
void RefreshPanelTexts();

}  // namespace wendal2
