#pragma once
// KeyIn Convergence: the iteration limit, the tolerance and the limits of the conductivity change from
// one iteration to the next.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int IDD_CONVERGENCE = 3055;
constexpr int IDC_MAX_ITERATIONS_LABEL = 3131;
constexpr int IDC_MAX_ITERATIONS = 370;
constexpr int IDC_TOLERANCE = 371;
constexpr int IDC_MAX_K_CHANGE = 372;
constexpr int IDC_MIN_K_CHANGE = 373;
constexpr int IDC_K_CHANGE_RATE = 374;

vh::LRESULT ConvergenceDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK when the settings were stored, 0 when cancelled.
int RunConvergenceDialog(vh::Window* owner);

}  // namespace vh::seepage
