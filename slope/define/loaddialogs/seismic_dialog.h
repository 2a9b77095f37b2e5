#pragma once
// KeyIn Seismic Load (dialog 3165): the horizontal and vertical seismic coefficients with their standard
// deviations.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInSeismicLoad = 164;
constexpr int kKeyInSeismicDialog = 3165;

// 1 for OK, 0 for Cancel.
int RunSeismicDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
