#pragma once
// The commands that load a problem into a CONTOUR program: File / Open, the recent files and the reload
// (sent at start-up for the data file of the command line and by the new-results check). Each has what opens
// the product's problems (its field layer, or its own) choose the steps to view and run the open
// sequence, and ends as every successful load ends; a product without either opens nothing.
namespace vh::contourcore {

// File / Open (recentIndex -1) or recent file `recentIndex` (from 0).
void RunOpenResultCommand(int recentIndex);

// Command 230: the problem of the data-file path opened again, with its steps chosen anew in the Time
// Increments dialog when the program has one. A data file that is gone, or a cancelled choice, leaves the
// shown problem without a name and unwatched.
void ReloadResultProblem();

// The open sequence over the steps just chosen (View / Time Increments' OK runs it too), then what follows
// every load: the window title, the drawing unchanged, the results watched and the file among the recent
// ones. False when a reset failed.
bool LoadChosenResultProblem(bool readOwnDrawingFile);

// Whether the last problem asked for (File / Open, a recent file, the command line's data file) could not
// be opened: the program then ends with a failure.
bool LastResultOpenFailed();

}  // namespace vh::contourcore
