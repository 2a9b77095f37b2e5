#pragma once
// Which buttons of the Mode and View Preferences bars a slope problem has no use for: the tools of
// another slip-surface, pore-pressure or tension-crack option, of the stress method, of a missing mesh or
// axis point.
#include <set>
#include <span>

namespace vh::slope {

struct SlopeProblem;

// The bars' buttons in order, 0 a separator.
std::span<const int> SlopeModeBarButtons();
std::span<const int> SlopeViewBarButtons();

// The buttons the problem hides on each bar.
std::set<int> HiddenModeBarButtons(const SlopeProblem& problem);
std::set<int> HiddenViewBarButtons(const SlopeProblem& problem);

}  // namespace vh::slope
