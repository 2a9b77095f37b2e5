#pragma once
// The four result files of the current step: head (h), velocity (v), material (m) and flux (f). Each
// returns 1, or 0 after a reported failure.
#include <string>

namespace vh::seepage {

int WriteSeepageHeadFile();
int WriteSeepageVelocityFile();
int WriteSeepageMaterialFile();
int WriteSeepageFluxFile();

// The head-file format to any path, for the step given: the initial-state file uses it too.
int WriteSeepageHeadFileTo(const std::string& path, int step);

// The elapsed time a result file of the step states: 0 for step 0, else that of the step's record.
float SeepageStepElapsedTime(int step);

}  // namespace vh::seepage
