#pragma once
// How the window files of the seepage SOLVE program reach one another over the solvers' shell: the
// panel's own commands, its texts, Halt Iteration, the start dialogs and the engine's channel to the
// windows. Everything here runs on the interface thread; the calculation thread reaches it only through
// posted and sent messages.
#include "platform/ui/window.h"
#include "seepage/solve/engine/seepage_job.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/solver_shell.h"

namespace vh::seepage {

// Panel commands besides its buttons.
constexpr int kPanelPrepare = vh::solvecore::kFieldPanelPrepare;
constexpr int kPanelClearDataFile = 251;
constexpr int kPanelClearPwpFile = 252;
constexpr int kPanelClearHeadTexts = 253;
constexpr int kPanelRefreshTexts = 254;
constexpr int kPanelClearPwpTexts = 255;
constexpr int kPanelClearStartTexts = 258;
// the drivers' next pass enables Halt Iteration again
constexpr int kPanelEnableHalt = vh::solvecore::kFieldPanelEnableHalt;

// Timers of the panel.
constexpr unsigned kIconTimer = 209;

// The panel's texts of the data file, the initial-condition files and the start step of the run.
void RefreshPanelTexts(const SeepageJob& job);
// Halt Iteration of the panel.
void HaltIteration(const SeepageJob& job);
// Start Time and Open Initial Conditions over the panel, for the run.
void OpenStartTimeDialog(const SeepageJob& job, vh::Window* owner);
void OpenInitialConditionsDialog(const SeepageJob& job, vh::Window* owner);

}  // namespace vh::seepage
