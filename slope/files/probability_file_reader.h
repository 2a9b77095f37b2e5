#pragma once
// Reading the probability file (.pro) of a probabilistic slope run: per method slot the mean factor of
// safety, its standard deviation, the reliability index and the probability of failure, and the factor of
// every trial.
#include <array>
#include <vector>

#include "slope/files/result_file_failure.h"
#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

struct ProbabilitySummary {
    float mean = 0;
    float standardDeviation = 0;
    float reliabilityIndex = 0;
    float probabilityOfFailure = 0;  // a fraction
    float minimum = 9999;            // the least trial factor
    float maximum = -9999;           // the greatest trial factor below the failed trials' 950 and more
    std::vector<double> trials;      // in the file's order, failed trials included
};

// Slots 0-2 Ordinary, Bishop and Janbu, slot 3 the analysis's own method (the finite-element stress
// method's statistics alone, there).
using ProbabilityTables = std::array<ProbabilitySummary, kMethodSlots>;

// Reads the open file written for `problem`: every slot of its method, and exactly the trials of its
// CONVERGE line, numbered from 1 in order. 1; or 0 with the line in `failure`: a row of another method, a
// value that is no finite number, a trial out of its place or beyond the count, a file cut off.
int ReadProbabilityFile(vh::framework::FileReader& file, const SlopeProblem& problem,
                        ProbabilityTables& tables, ResultFileFailure& failure);

}  // namespace vh::slope
