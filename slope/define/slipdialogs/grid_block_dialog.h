#pragma once
// KeyIn Slip Surface (grid of centres with the radius region and projection angles, dialog 3170) and the
// left and right blocks (dialog 3148): one procedure, the definition chosen by the command.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int kCmdKeyInSlipGrid = 157;
constexpr int kCmdKeyInLeftBlock = 40019;
constexpr int kCmdKeyInRightBlock = 40020;
constexpr int kKeyInSlipGridDialog = 3170;
constexpr int kKeyInSlipBlockDialog = 3148;

// `command` names the definition (one of the three commands above). Nothing is stored but by OK, which
// also normalises the radius corners or finds the block's top corner and repaints the view. The result
// is 1 for OK and Cancel alike (the display of the definitions follows either), -1 without a template;
// `stored` tells whether OK stored.
int RunSlipGridOrBlockDialog(vh::Window* owner, SlopeProblem& problem, int command, bool* stored = nullptr);

}  // namespace vh::slope
