#pragma once
// The CONTOUR side of a new solver run: the program watches the convergence file of the problem it shows
// (with any result file the product names) and the solver's lock file beside it, and offers to load the
// results again when a watched file has changed and no run holds the lock. Yes posts the reload command,
// which opens the problem again.
#include <string>

namespace vh::contourcore {

// The texts of the check (the refresh message's name, the question, the two watched extensions).
constexpr int kRefreshMessageString = 3032;
constexpr int kNewResultsQuestionString = 3033;
constexpr int kConvergenceExtensionString = 3034;
constexpr int kLockExtensionString = 3035;

// The watched files of the open problem: its data-file path with the program's extension in place of its
// own. Empty without a data file.
std::string WatchedConvergenceFile();
std::string WatchedLockFile();

// 1 when the newest modification time of the files that tell a new run (the convergence file, and what
// else the product names), to the nanosecond, differs from the one stored (which it then replaces); 0
// when it does not or none of them exists. Nothing happens without a data file.
int UpdateConvergenceFileTime();

// Asks whether to view the new results when the watch is on, no live run holds the lock file (a lock
// that no running program holds is a leftover of a run that ended abnormally) and the convergence file
// changed. Yes ends the mouse mode and posts the reload command to the frame: 1. Otherwise 0; No stops
// the watch until the next load.
int CheckForNewResults();

// The stored time and the question in progress to their state at start-up.
void ResetNewResultsCheck();

}  // namespace vh::contourcore
