#pragma once
// The probability file (<data file base>.pro) of a probabilistic run: per method the mean factor of safety,
// its standard deviation, the reliability index and the probability of failure, then the factors of every
// trial.
#include <string>

#include "slope/solve/monte_carlo.h"

namespace vh::slope {

// Opens the file the run created empty and appends the tables: 1, or 0 after a message (a failed heading
// line ends the writer without one).
int WriteProbabilityFile(const std::string& path, const SlopeSolverProblem& problem,
                         const MonteCarloResult& result, SlopeMessageSink& messages,
                         const std::string& shownPath = {});

}  // namespace vh::slope
