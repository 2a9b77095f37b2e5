#pragma once
// KeyIn Pressure Lines (dialog 3152): the surface pressure lines as numbered point lists, each with its
// pressure and whether it acts vertically or normal to the surface.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInPressureLines = 40024;
constexpr int kKeyInPressureLinesDialog = 3152;

// 1 after OK (the view repainted), 0 after Cancel.
int RunPressureLinesDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
