#pragma once
// The dialogs that give each soil one value from a list of the soils: KeyIn Ru Coefficients (3163),
// KeyIn Pore Air Pressure (3162), and the Ru Coefficients of the piezometric-line dialog (3161), which
// also says whether each soil's Ru is included. Rows are never added or removed: the list always holds
// exactly the soils there are.
#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kKeyInRuDialog = 3163;
constexpr int kKeyInPoreAirDialog = 3162;
constexpr int kRuCoefficientsDialog = 3161;

// 1 for OK, 0 for Cancel (-1 without the template).
int RunRuCoefficientsDialog(vh::Window* owner, SlopeProblem& problem);
// 1 for OK and for Cancel alike: the caller takes nothing from it.
int RunPoreAirDialog(vh::Window* owner, SlopeProblem& problem);
// On `soils`, the piezometric-line dialog's working copy of the soils; 1 for OK, 0 for Cancel.
int RunRuIncludedDialog(vh::Window* owner, SlopeProblem& problem, ProblemTable<SlopeSoilRecord>& soils);

}  // namespace vh::slope
