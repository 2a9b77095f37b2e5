#pragma once
// KeyIn Analysis Control: the kind of analysis, the density of a density-dependent one and the view.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int IDD_ANALYSIS_CONTROL = 3052;
constexpr int IDC_DENSITY_GROUP = 3127;
constexpr int IDC_REFERENCE_CONC_LABEL = 3128;
constexpr int IDC_RELATIVE_DENSITY_LABEL = 3129;
constexpr int IDC_REFERENCE_CONC = 1078;
constexpr int IDC_RELATIVE_DENSITY = 1079;

// True when some node has a unit-flux boundary (q or q(H=el)) or some element side carries a boundary.
bool HasQBoundaries();
// Removes every unit-flux boundary: the sides' boundaries and the q kinds of the nodes.
void RemoveQBoundaries();

vh::LRESULT AnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);
// IDOK when the settings were stored, 0 when cancelled.
int RunAnalysisControlDialog(vh::Window* owner);

}  // namespace vh::seepage
