#pragma once
// KeyIn Piezometric Lines (dialog 3157): the lines as numbered point lists, each given to the soils
// chosen beside it, and the soils' Ru through Ru Coefficients (3161). The dialog works on copies of the
// line and soil tables; only its OK writes them back, so a question answered No or a Cancel leaves the
// problem as it was.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kKeyInPiezometricLinesDialog = 3157;

// 1 after OK (the view repainted), 0 after Cancel or when the problem has no soils.
int RunPiezometricLinesDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
