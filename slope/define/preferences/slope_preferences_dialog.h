#pragma once
// View / Preferences of Bravik DEFINE: which items of the slope model the view shows, the drawing font
// (optionally given to every sketch text) and the sizes of point and line numbers and of the axes.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_SLOPE_PREFERENCES = 3081;

// 1 after OK (the view repainted and the problem modified), 0 after Cancel.
int RunSlopePreferencesDialog(vh::Window* owner, const SlopeProblem& problem);

}  // namespace vh::slope
