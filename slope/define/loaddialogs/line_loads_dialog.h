#pragma once
// KeyIn Line Loads (dialog 3154): a load at each point listed, with its magnitude, standard deviation and
// direction.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInLineLoads = 163;
constexpr int kKeyInLineLoadsDialog = 3154;

// 1 after OK (the view repainted), 0 after Cancel.
int RunLineLoadsDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
