#pragma once
// Draw / Contours of the slope CONTOUR program: the modal dialog in which the engineer chooses the levels
// of the factor-of-safety contours over the grid of slip centres, sees the range of the centres' factors
// and the ending level, and applies them. Cancel puts back the levels the dialog found.
#include <vector>

#include "platform/ui/window.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kDrawContoursDialog = 2031;
constexpr int kContourMinimum = 2026;
constexpr int kContourMaximum = 2027;
constexpr int kContourStart = 2023;
constexpr int kContourIncrement = 2068;
constexpr int kContourCount = 2024;
constexpr int kContourEnd = 2025;
constexpr int kContourApply = 2088;

// The least and greatest centre factor below 990 (the codes are no values); false when there is none.
bool CentreFactorRange(const std::vector<float>& factors, float& minimum, float& maximum);

// 1 after OK (or Cancel, which redraws the levels it found), 0 when the problem has nothing to contour:
// no grid of centres, or no centre with a factor; "Unable to contour data." says so.
int RunDrawContoursDialog(vh::Window* owner, SlopeResultProblem& problem);

}  // namespace vh::slope
