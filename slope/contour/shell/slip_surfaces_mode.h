#pragma once
// Draw / Slip Surfaces as a mouse mode of the slope CONTOUR view: a click on a rotation centre or a block
// intersection point shows that point's surfaces in every method slot and puts the cursor on the point.
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kModeSlipSurfaces = 1;
constexpr int kCmdDrawSlipSurfaces = 154;

// Whether a click can choose a surface: block surfaces, or a grid of more than one rotation centre.
// Surfaces keyed in point by point, and the radii of a single centre, are chosen by number in the tool's
// list, not with the mouse.
bool SlipSurfaceClicksSelect(const SlopeResultProblem& problem);

// The mode's tool over `problem`, which outlives it.
void RegisterSlipSurfacesMode(SlopeResultProblem& problem);

// Starts the mode with the Draw Slip Surfaces dialog, with the slip centres shown when neither they, the
// surface's colour nor its slices are; ends it (the dialog closing) when it is the current mode.
void ChooseSlipSurfacesMode(SlopeResultProblem& problem);

}  // namespace vh::slope
