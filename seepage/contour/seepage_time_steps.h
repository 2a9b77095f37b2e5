#pragma once
// The analysis and the time-step table of a seepage problem, read from its data file when the steps to
// view are chosen. A consolidation analysis takes its steps from the stress data file beside it, a
// density-dependent one from the transport data file.
#include <string>

#include "contourcore/problem/result_problem.h"

namespace vh::seepage {

constexpr std::int32_t kAnalysisConsolidation = 712;
constexpr std::int32_t kAnalysisDensityDependent = 718;

struct TimeStepsOutcome {
    bool cannotOpen = false;
    std::string failedLine;      // the line a failed read ended on
    std::string coupledFailure;  // the companion file whose steps could not be read ("Error reading time
                                 // steps from ")
};

// Sets the analysis code, view code, unit weight of water and time-step table of the problem. 1 on
// success, also when only the companion file failed (outcome.coupledFailure); 0 when the data file cannot
// be opened or read.
int ReadSeepageTimeSteps(vh::contourcore::ResultProblem& problem, const std::string& dataPath,
                         TimeStepsOutcome& outcome);

// The steps of a coupled analysis from the companion file of the data file: ".stv" (TIME) for a
// consolidation, ".mrn" (CTIME) for a density-dependent analysis. 1 when a table of at least one step was
// read; otherwise 0 with the companion's path in the outcome.
int ReadCoupledTimeSteps(vh::contourcore::ResultProblem& problem, const std::string& dataPath, int kind,
                         TimeStepsOutcome& outcome);

}  // namespace vh::seepage
