#pragma once
// KeyIn Analysis Control of the slope program: probabilistic analysis, convergence, the direction of
// movement and the slip-surface, pore-water-pressure and tension-crack options.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_SLOPE_ANALYSIS_CONTROL = 3052;
constexpr int IDC_PROBABILISTIC = 1071;
constexpr int IDC_TRIALS = 372;
constexpr int IDC_SLICES = 280;
constexpr int IDC_TOLERANCE = 371;
constexpr int IDC_LEFT_TO_RIGHT = 264;
constexpr int IDC_RIGHT_TO_LEFT = 265;
constexpr int IDC_SLIP_OPTION = 1300;
constexpr int IDC_PORE_OPTION = 1290;
constexpr int IDC_HEAD_DEVIATION = 5558;
constexpr int IDC_CRACK_OPTION = 1305;

// 1 after OK, 0 after Cancel (nothing stored).
int RunSlopeAnalysisControlDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
