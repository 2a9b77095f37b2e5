#pragma once
// KeyIn / Pore Pressure: Water Pressure opens the dialog of the problem's pore-water-pressure option (Ru
// coefficients, piezometric lines, pressure contours or one of the three grids); KeyIn Contour Lines
// (3156) edits the contours as numbered point lists, each with its pressure.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kCmdKeyInWaterPressure = 161;
constexpr int kCmdKeyInAirPressure = 162;
constexpr int kKeyInContourLinesDialog = 3156;

int RunContourLinesDialog(vh::Window* owner, SlopeProblem& problem);
// The option's dialog: 1 after its OK, 0 after Cancel; 0 without a dialog for the option.
int RunWaterPressureDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
