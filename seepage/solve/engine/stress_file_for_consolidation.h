#pragma once
// What the seepage side of a consolidation run takes from the stress data file of the same problem (the
// .stv beside the .wnd): the time table, which replaces its own so that both sides solve the same steps,
// the iteration limit of CONVERGE, and each element's activation step. The rest of the file is stepped
// over by its counts, through the rows every mesh product's file shares.
#include <string>
#include <vector>

#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

constexpr int kMsgStressFileUnreadable =
    1287;  // "Error while Wendal SOLVE is reading the Strova data file.\n"
constexpr int kMsgStressFileNotOpened = 1288;  // "Wendal cannot open the specified Strova data file."

// The stress data file of the problem: its path without the extension, and "stv".
std::string StressDataFilePath(const SolverProblem& problem);

// Reads the stress data file beside the problem's: the time table replaces the problem's, the iteration
// limit is raised to the file's, and `activationSteps` gets one value per element of this problem (0 for
// one the file does not set). 1, or 0 after 1288 or 1287 with the line (a row numbered past its count, an
// element the seepage problem does not have, a file without any section) or 1138; the problem is changed
// only when the whole file was read.
int ReadStressFileForConsolidation(const SeepageJob& job, std::vector<int>& activationSteps);

}  // namespace vh::seepage
