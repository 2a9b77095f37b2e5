#pragma once
// The field layer of the CONTOUR programs: what a product with node fields adds to the shared shell (the
// steps to view chosen in Time Increments, the open of them, Draw / Vectors, Draw / Flow Paths,
// Draw / Graph of picked nodes and Draw / Flux Labels, with their mouse modes). FieldResultProductTraits
// hands it to the shell.
namespace vh::contourcore {

struct ResultProblem;

// The Time Increments dialog, as the program supplies it: the steps to view chosen for `problem`'s data
// file (the problem is then reset and its steps filled). fromViewMenu preselects the current steps. 1
// chosen, 0 cancelled or nothing to show.
using TimeIncrementsDialog = int (*)(ResultProblem& problem, bool fromViewMenu);
// Without one, a problem opens with the steps its product chooses by itself (the steady state, or the last
// saved step with results), and a reload keeps the steps already chosen. The layer installs the program's
// dialog at start-up.
void SetTimeIncrementsDialog(TimeIncrementsDialog dialog);

}  // namespace vh::contourcore
