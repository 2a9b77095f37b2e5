#pragma once
// View / Preferences of Strova DEFINE: which items of the stress problem the view shows, the load step it
// shows them at, the sizes of node and element numbers and of the axes, and the drawing font (optionally
// given to every sketch text).
namespace vh {
class Window;
}

namespace vh::stress {

constexpr int IDD_STRESS_PREFERENCES = 3081;

// 1 after OK (the view repainted and the problem modified), 0 after Cancel.
int RunStressPreferencesDialog(vh::Window* owner);

}  // namespace vh::stress
