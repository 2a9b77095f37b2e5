#pragma once
// How the window files of the seepage SOLVE program reach one another over the solvers' shell: the
// panel's own commands, its texts, Halt Iteration, the start dialogs and the engine's channel to the
// windows. Everything here runs on the interface thread; the calculation thread reaches it only through
// posted and sent messages.
#include "platform/ui/window.h"
#include "solvecore/solver_shell.h"

namespace vh::seepage {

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

// The panel's texts of the data file, the initial-condition files and the start step.
void RefreshPanelTexts();
// Halt Iteration of the panel.
void HaltIteration();
// Connects the engine's messages, panel lines, graph points and the Halt hook to the windows.
void ConnectEngineToWindows();
// Start Time and Open Initial Conditions over the panel.
void OpenStartTimeDialog(vh::Window* owner);
void OpenInitialConditionsDialog(vh::Window* owner);

}  // namespace vh::seepage
