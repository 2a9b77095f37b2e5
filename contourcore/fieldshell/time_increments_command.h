#pragma once
// View / Time Increments: the steps of the open problem chosen anew, starting from those shown, and the
// problem loaded again with them; and the same dialog as File / Open and the reload run it.
namespace vh::contourcore {

struct ResultProblem;

// The Time Increments dialog over the data file of `problem` (the program's problem), as the open commands
// take it: 1 with the problem reset and its steps chosen, 0 when cancelled or there is nothing to show.
int ChooseStepsInTimeIncrementsDialog(ResultProblem& problem, bool fromViewMenu);

// False when the user cancelled (the save question or the dialog), there was no step to show or the
// chosen steps could not be loaded. Cancelled, the problem is as it was; after a failed load it is a new
// empty one.
bool TimeIncrementsCommand();

}  // namespace vh::contourcore
