#pragma once
// How the parts of the SOLVE shell reach one another: the main window, the panel and the run control.
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::solvecore {

// The run thread's messages to the main window (the end of a run, a redraw).
void HandleRunThreadMessage(vh::WPARAM wParam, vh::LPARAM lParam);
// The panel's dialog procedure: the shell's commands, then the traits'.
vh::LRESULT SolverPanelProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// Gives the traits' run channel the windows it addresses.
void AttachRunChannel();

}  // namespace vh::solvecore
