#pragma once
// Where a transient run begins: the start step, the initial-condition files it starts from (a head file
// of an earlier run, its material-property file, or a pore-pressure file of the stress product), the
// defaults found on disk for a start step, and the check of a file the user picks.
#include <string>
#include <vector>

#include "seepage/solve/engine/seepage_job.h"
#include "solvecore/initial_condition_files.h"

namespace vh::seepage {

using vh::solvecore::CheckResultFileExists;
using vh::solvecore::CheckSavedStepsBeforeStart;
using vh::solvecore::ComposedMessageParts;

// Start's message when the saved head files end before the start step: "The time sequence has been changed
// in DEFINE. ...", " or re-start at time step " and the sentence's end.
inline constexpr vh::solvecore::SavedStepsMessages kSeepageSavedStepsMessages{819, 820, 818};

// The file's name and extension without its folder, or "(none)" (string 4027) for an empty path.
std::string GetFileTitleOrNone(const std::string& path);

// The material-property file beside a head file of this problem: the head file's path with 'm' as the
// extension's first letter ("dam.h03" gives "dam.m03") when it is the data file's own (the same name in
// any case); empty for a head file of another problem or without an extension.
std::string MaterialFileOfHeadFile(const std::string& headFile, const std::string& dataFile);

// initialConditionKind from which of the three files exist on disk: 0 none, 1 head, 2 head and K-from,
// 3 pore pressure, 4 head and pore pressure.
void ComputeInitialConditionKind(SeepageRunState& run);

// For a start step beyond 1, the head and material files of the step before it become the initial files.
// Returns 1 when both were found or none are needed (the result becomes defaultInitialFilesInUse), else 0.
int FindDefaultInitialFiles(const SeepageJob& job);

// The start step and the step before it; then the default files. Returns FindDefaultInitialFiles's result.
int SetStartStep(const SeepageJob& job, int step);

// After a load: a transient problem whose initial head file is a numbered result of this problem starts
// at the step after it; otherwise step 1 (transient) or 0 (steady state).
void SetDefaultStartStepFromHeadFile(const SeepageJob& job);

// The elapsed times of the loaded time table, step 1 first.
std::vector<float> ElapsedTimesOfTimeTable(const SolverProblem& problem);

// The check of an initial-conditions file picked for `letter` ('h' head, 'u' pore pressure) against the
// data file, the loaded time table and the start step s (-1: no step test): solvecore's check.
int ParseInitialConditionsFileName(const SolverProblem& problem, const std::string& file,
                                   const std::string& dataFile, char letter, int s);

// The message that refuses a picked file for a ParseInitialConditionsFileName result, 0 when accepted.
int InitialFileRefusalMessage(int parseResult);

}  // namespace vh::seepage
