#pragma once
// The seepage convergence file read back for the convergence graph, by the kind of analysis: the
// solvers' reader (solvecore/convergence_reader.h) with the seepage kinds.
#include <string>
#include <vector>

#include "solvecore/convergence_reader.h"

namespace vh::seepage {

using vh::solvecore::ConvergenceFileIndex;
using vh::solvecore::ConvergenceStepEntry;

// The reader's kind of file for an analysis type: steady state, time steps for the transient and
// coupled kinds.
vh::solvecore::ConvergenceFileKind ConvergenceFileKindOf(int analysisType);

// Lists the steps of the file (solvecore's ScanConvergenceFile). Returns 1, or 0 after the reader's
// message.
int ScanConvergenceFile(vh::linalg::RunChannel& channel, const std::string& path, int analysisType,
                        int timeStepCount, ConvergenceFileIndex& index);

// The iterations and norms of one step (solvecore's ReadConvergenceGraphData).
int ReadConvergenceGraphData(vh::linalg::RunChannel& channel, const std::string& path, int analysisType,
                             const ConvergenceFileIndex& index, int step, std::vector<double>& iterations,
                             std::vector<double>& norms);

}  // namespace vh::seepage
