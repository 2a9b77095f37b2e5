#pragma once
// The analysis and the time-step table of a thermal problem, read from its data file when the steps to
// view are chosen or the last step is picked without a choice.
#include <string>

#include "contourcore/problem/result_problem.h"

namespace vh::thermal {

struct ThermalTimeStepsOutcome {
    bool cannotOpen = false;
    std::string failedLine;  // the line a failed read ended on
};

// Sets the analysis code, view code, the latent heat (kept where the field programs keep the unit weight
// of water) and the time-step table. 1 on success; 0 when the data file cannot be opened or read.
int ReadThermalTimeSteps(vh::contourcore::ResultProblem& problem, const std::string& dataPath,
                         ThermalTimeStepsOutcome& outcome);

}  // namespace vh::thermal
