#pragma once
// Tools / Verify: the modal Verify Data dialog. Verify runs the repairs and checks of the problem on the
// interface thread, each line shown in the log as it is written while the dialog keeps answering; Stop,
// the close box or Esc stop the run at its next step or report (closing ends the dialog once it has).
// The dialog may be made larger; the log grows with it.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_SLOPE_VERIFY = 3079;
constexpr int IDC_SLOPE_VERIFY_LOG = 240;
constexpr int IDC_SLOPE_VERIFY_START = 580;
constexpr int IDC_SLOPE_VERIFY_STOP = 583;

int RunSlopeVerifyDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
