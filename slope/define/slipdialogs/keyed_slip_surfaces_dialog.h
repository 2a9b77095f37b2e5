#pragma once
// KeyIn Fully Specified Slip Surface (dialog 3171): the surfaces as numbered point lists. 1 for OK, 0 for
// Cancel, -1 without its template.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int kCmdKeyInSpecifiedSlip = 160;
constexpr int kKeyInSpecifiedSlipDialog = 3171;

int RunSpecifiedSlipDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
