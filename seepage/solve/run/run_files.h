#pragma once
// The result files around a run as a set: the initial-state files a transient run starts from, the
// removal of the outputs a new run replaces or makes stale, and how far saved results still match the
// time table for a restart.
#include <string>

#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

// Writes the ".hin" file from the current state and copies the velocity, material and flux files of the
// initial head file's step beside it. Returns 1, or 0 after a reported failure.
int WriteInitialResultFiles(const SeepageJob& job);

// After a run that failed (not one that was stopped): when it saved no step of its own, the initial-state
// files it wrote and its convergence file go too, so no outputs of a run without results are left to be
// taken for a run's. A run that saved steps keeps them with those files, as a stopped run does.
void RemoveOutputsOfFailedRun(const SeepageJob& job, const std::string& convergenceFile);

// Deletes this problem's result files that the run will write again or make stale: numbered files from the
// start step on (every numbered one but step 0 for steady state) and, for steady state, the initial-state
// files. Returns 1, or 0 (after message 1074) when the data-file name has no extension.
int DeleteOldOutputFiles(const SeepageJob& job);

// Removes the head, velocity, material and flux files of the step: a step whose files could not all be
// written keeps none of them.
void RemoveStepResultFiles(const SolverProblem& problem, int step);

// The last step of the saved run whose files of the letter still hold the time table's elapsed times; a
// step without a file does not end the run of saved steps. 0 when there is none.
int FindLastSavedStep(const SolverProblem& problem, char letter);

// 1 when the result file states the elapsed time, 0 when it states another or none, -1 when it cannot be
// opened. Both times are compared as the file writes them, so any time in the table can match.
int SavedStepFileMatchesTime(const std::string& path, float elapsedTime);

}  // namespace vh::seepage
