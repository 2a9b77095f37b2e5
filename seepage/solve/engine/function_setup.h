#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Preparing a loaded problem for a run: fitted curves for every property and boundary function
// (conductivity in log10 K) and the starting equation code of every node.

// Returns 1, or 0 after a message. Fits each function once per load: conductivity points hold log10 K
// afterwards.
int FitFunctionsAndSetNodeCodes(const SeepageJob& job);

// The node-code rules again on the existing codes, functions untouched. Returns 1.
int RecomputeNodeCodes(const SeepageJob& job);

}  // namespace vh::seepage
