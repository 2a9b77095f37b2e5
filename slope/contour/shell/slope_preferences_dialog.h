#pragma once
// View / Preferences of Bravik CONTOUR: which of the twenty items the drawing shows (an item the problem
// lacks is offered unchecked and disabled, as its View Preferences button is hidden), the drawing font with
// the choice to give it to every sketch text, and the four label sizes.
#include "platform/ui/dialog.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int IDD_SLOPE_PREFERENCES = 2043;

// OK (IDOK) with the settings taken, or 0.
int RunSlopePreferencesDialog(vh::Window* owner, const SlopeResultProblem& problem, bool dataFileLoaded);

}  // namespace vh::slope
