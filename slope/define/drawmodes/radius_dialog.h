#pragma once
// The dialog that completes a drawn radius region (3185 "Draw Slip Surface Radius"): the number of radius
// increments, the grid's left and right projection angles, and Rotate, which turns the corners one
// place round. Cancel puts the radius and the angles back as they were before the drawing.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh {
class Window;
}

namespace vh::slope {

// True when the region has a length to divide: its upper and lower corners differ on the left or on
// the right.
bool HasRadiusDivisions(const SlipRadiusDefinition& radius);
// The corners one place round: upper-left takes lower-left, lower-left lower-right, lower-right
// upper-right, upper-right upper-left.
void RotateRadiusCorners(SlipRadiusDefinition& radius);

// 1 after OK, 0 after Cancel.
int RunRadiusDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
