#pragma once
// KeyIn Anchor Loads (dialog 3132): the anchors as rows, numbered 1 to n in list order by OK, each with its
// magnitude, outside and inside points, bonded length and whether the magnitude is applied as constant.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInAnchorLoads = 40023;
constexpr int kKeyInAnchorLoadsDialog = 3132;

// 1 for OK (the view repainted) and for Cancel alike: the anchors are shown either way. The apply-as
// list opens on lastVariable, the option the anchor tools last used (1 variable, 0 constant).
int RunAnchorLoadsDialog(vh::Window* owner, SlopeProblem& problem, int lastVariable);

}  // namespace vh::slope
