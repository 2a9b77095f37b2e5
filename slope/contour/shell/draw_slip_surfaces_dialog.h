#pragma once
// The Draw Slip Surfaces tool dialog: the trial surfaces of the rotation centre shown, the factors of the
// one chosen for the method viewed, the block angles of block surfaces, the critical surfaces again with
// Minimum, and for the GLE method the moment and force factors graphed against lambda.
#include "slope/contour/slope_result_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kDrawSlipSurfacesDialog = 2051;

// Opens the dialog beside the view as the program's tool dialog; the slip-surface mode is on already.
void OpenDrawSlipSurfacesDialog(vh::Window* view, SlopeResultProblem& problem);
// Closes it with its graph window; nothing when it is not open.
void CloseDrawSlipSurfacesDialog();
// The surfaces shown changed elsewhere (a click in the view, another method viewed): the lists follow.
void RefreshDrawSlipSurfacesDialog();

vh::Window* DrawSlipSurfacesDialog();

}  // namespace vh::slope
