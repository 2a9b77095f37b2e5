#pragma once
// The four result files of the current step: head (h), velocity (v), material (m) and flux (f). Each
// returns 1, or 0 after a reported failure.
#include <string>

#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

int WriteSeepageHeadFile(const SeepageJob& job);
int WriteSeepageVelocityFile(const SeepageJob& job);
int WriteSeepageMaterialFile(const SeepageJob& job);
int WriteSeepageFluxFile(const SeepageJob& job);

// Gives the velocity records of element e (counted from 0) of the job, as many as its integration points.
using ElementVelocitySource = int (*)(const SeepageJob& job, int e, GaussPointVelocityRecord* records);

// The velocity file of the current step from the records a source gives: WriteSeepageVelocityFile takes
// them from the current heads.
int WriteSeepageVelocityFileFrom(const SeepageJob& job, ElementVelocitySource source);

// The head-file format to any path, for the step given: the initial-state file uses it too.
int WriteSeepageHeadFileTo(const SeepageJob& job, const std::string& path, int step);

// The elapsed time a result file of the step states: 0 for step 0, else that of the step's record.
float SeepageStepElapsedTime(const SolverProblem& problem, int step);

}  // namespace vh::seepage
