#pragma once
// KeyIn Tension Crack (dialog 3173): the water in the crack and, by the problem's crack option, either the
// crack's angle or the line of points it follows; the part the option does not use is taken out of the
// dialog, which closes up around the rest.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInTensionCrack = 156;
constexpr int kKeyInTensionCrackDialog = 3173;

// 1 after OK (the view repainted), 0 after Cancel.
int RunTensionCrackDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
