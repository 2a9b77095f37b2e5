#pragma once
// KeyIn / Analysis Control and KeyIn / Convergence of the thermal problem.
#include "platform/ui/dialog.h"

namespace vh::thermal {

constexpr int kAnalysisControlDialog = 3052;

// Whether a node carries a unit flux q.
bool HasThermalQNodes();
// Every q boundary goes: sides lose value, functions and boundary; q nodes lose type, functions and
// value (their initial condition stays).
void RemoveThermalQBoundaries();

vh::LRESULT ThermalAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                          vh::LPARAM lParam);
int RunThermalAnalysisControlDialog(vh::Window* owner);
int RunThermalConvergenceDialog(vh::Window* owner);

}  // namespace vh::thermal
