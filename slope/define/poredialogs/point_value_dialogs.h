#pragma once
// The grids of pore pressures given at points: KeyIn Grid of Heads (3158), KeyIn Designated P.W.P.
// (3159) and KeyIn Grid of Ru Coefficients (3160), one row per point that carries the value.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kKeyInGridOfHeadsDialog = 3158;
constexpr int kKeyInGridOfPressuresDialog = 3159;
constexpr int kKeyInGridOfRuDialog = 3160;

// The dialog of the template (one of the three above); 1 after OK (the view repainted), 0 after Cancel.
int RunPointValueDialog(int templateId, vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
