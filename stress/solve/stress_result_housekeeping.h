#pragma once
// The stress solver's result files around its runs: the outputs of an earlier run that a new one writes
// again, the last saved step a restart may go on from, and whether an initial-condition file is one of
// this problem's own saved steps.
#include <string>

#include "stress/solve/stress_job.h"

namespace vh::stress {

// The letters of a stress run's result files: displacements, stresses, strains, pore-water pressures and
// element states.
inline constexpr char kStressResultLetters[] = "dseul";

// Before a run: this problem's step files of those letters from the start step on, each deleted file's
// name told to the panel after "Deleting old output files...". The initial-state files, the convergence
// file and files of other letters (a seepage run's heads beside a problem of the same name) are never
// touched, nor another problem's files though its name begin with this one's. A file that cannot be
// deleted would stand beside the new results as if the run had written it: the run is refused. 1, or 0
// after a message.
int DeleteOldStressResultFiles(const StressJob& job);

// The last step of the time table up to which the saved files of the letter still hold their steps'
// elapsed times (a step without a file, one not saved, does not end the run of saved steps); 0 when
// there is none.
int FindLastSavedStressStep(const StressProblem& problem, char letter);

// Whether `file` (an initial-condition file) is a saved step of this very problem: the file the data
// file's path names with the file's extension, the same file on disk, whatever dots the folders or the
// name hold before the last.
bool IsOwnStressResultFile(const StressProblem& problem, const std::string& file);

}  // namespace vh::stress
