#pragma once
// KeyIn Slip Surface Limits (dialog 3149) and KeyIn Axis (dialog 3133). Each ends with 1 for OK and 0
// for Cancel (-1 without its template).
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int kCmdKeyInSlipLimits = 40021;
constexpr int kCmdKeyInAxis = 159;
constexpr int kKeyInSlipLimitsDialog = 3149;
constexpr int kKeyInAxisDialog = 3133;

int RunSlipLimitsDialog(vh::Window* owner, SlopeProblem& problem);
int RunAxisDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
