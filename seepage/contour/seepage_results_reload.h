#pragma once
// Wendal CONTOUR's reload of the problem it shows, after a new solver run: the step whose results are
// shown is read again from its files.
#include "contourcore/problem/result_problem.h"

namespace vh::seepage {

// Reads the loaded step's files again. On success the new results are watched from their convergence
// time on: 1. Nothing is shown (0) when no step is loaded; a step that cannot be read ends the watch (0).
int ReloadSeepageResults(vh::contourcore::ResultProblem& problem);

}  // namespace vh::seepage
