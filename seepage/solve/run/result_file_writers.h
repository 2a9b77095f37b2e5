#pragma once
// The four result files of the current step: head (h), velocity (v), material (m) and flux (f). Each
// returns 1, or 0 after a reported failure.
#include <string>

#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

int WriteSeepageHeadFile();
int WriteSeepageVelocityFile();
int WriteSeepageMaterialFile();
int WriteSeepageFluxFile();

// Gives the velocity records of element e (counted from 0), as many as its integration points.
using ElementVelocitySource = int (*)(int e, GaussPointVelocityRecord* records);

// The velocity file of the current step from the records a source gives: WriteSeepageVelocityFile takes
// them from the current heads.
int WriteSeepageVelocityFileFrom(ElementVelocitySource source);

// The head-file format to any path, for the step given: the initial-state file uses it too.
int WriteSeepageHeadFileTo(const std::string& path, int step);

// The elapsed time a result file of the step states: 0 for step 0, else that of the step's record.
float SeepageStepElapsedTime(int step);

}  // namespace vh::seepage
