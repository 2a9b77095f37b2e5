#pragma once
// View / Method: a modal list of the problem's methods; OK views the chosen one, with the centre minima
// and the factor contours rebuilt and the view redrawn.
#include "slope/contour/slope_result_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kViewMethodDialog = 2050;
constexpr int kViewMethodList = 430;

// 1 after OK, 0 after Cancel.
int RunViewMethodDialog(vh::Window* owner, SlopeResultProblem& problem);

}  // namespace vh::slope
