#pragma once
// Reading the factor-of-safety file (.fac) of a solved slope problem into its slip-surface tables: every
// trial surface's factors, the rotation centres, the GLE rows and the critical surface of each slot.
#include <string>

#include "slope/files/result_file_failure.h"
#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

// Reads the open file written for `problem` (read from a data file of FILEINFO `version`) into `tables`.
// 1; or 0 with the message and the line in `failure`: a file of another method or grid, a row that
// does not belong to its surface, a surface without its rows, a summary without a minimum.
int ReadFactorOfSafetyFile(vh::framework::FileReader& file, const SlopeProblem& problem, float version,
                           SlipSurfaceTables& tables, ResultFileFailure& failure);

}  // namespace vh::slope
