#pragma once
// The grid-of-values modes 3, 4 and 5: each click puts the value of the modeless dialog 3141 "Grid of
// Heads", 3142 "Grid of Pressures" or 3143 "Grid of Coefficients" on a point (one under the pointer, or
// a new one).
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// Opens the mode's dialog as the view's tool dialog; false when it could not open.
bool OpenGridValueDialog(int mode);
// 1 when the click put the value on a point; 0 for a field that holds no number (nothing changes).
int OnGridValueClick(SlopeProblem& problem, int mode, double x, double y);
// Closes the dialog when the mode ends.
void EndGridValueDrawing();

}  // namespace vh::slope
