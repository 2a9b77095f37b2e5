#pragma once
// The analysis and the steps of a stress data file, as the steps to view are chosen: a TIME table, or an
// earlier file's LOAD steps, each of which the solver saved with its number as its elapsed time.
#include <string>

#include "contourcore/problem/result_problem.h"

namespace vh::stress {

struct StressTimeStepsOutcome {
    bool cannotOpen = false;
    std::string failedLine;
    float version = 2.0f;  // the FILEINFO line's, 2.0 for a file without one
};

// The analysis codes and the step table of the data file into the problem. The title's four lines are
// read as text, whatever they begin with. 1, or 0 with the outcome.
int ReadStressTimeSteps(vh::contourcore::ResultProblem& problem, const std::string& dataPath,
                        StressTimeStepsOutcome& outcome);

}  // namespace vh::stress
