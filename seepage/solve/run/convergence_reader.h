#pragma once
// Reading the convergence file back for the convergence graph: which steps it holds with how many
// iterations each, and the vector norms of one step. The caller stores the results into its graph state
// under its own lock.
#include <string>
#include <vector>

namespace vh::seepage {

struct ConvergenceStepEntry {
    int step = 0;
    int iterations = 0;
};

struct ConvergenceFileIndex {
    std::vector<ConvergenceStepEntry> steps;
    int pointCount = 0;
    int startIteration = 1;
    int endIteration = 0;
};

// Lists the steps of the file: one entry of step 0 for a steady-state analysis, one per step for the
// transient and coupled kinds (at most timeStepCount), nothing for another kind. Returns 1, or 0 after
// message 1025 (cannot open) or 1153 with the line last read (unreadable, no rule line, or a steady-state
// file of fewer than two iterations).
int ScanConvergenceFile(const std::string& path, int analysisType, int timeStepCount,
                        ConvergenceFileIndex& index);

// The iterations of the step as running numbers 1, 2, ... (repeated passes of a step continue the
// numbering) and their vector norms, as many as the index lists for the step. Returns 1, or 0 after
// message 1025 or 1153.
int ReadConvergenceGraphData(const std::string& path, int analysisType, const ConvergenceFileIndex& index,
                             int step, std::vector<double>& iterations, std::vector<double>& norms);

}  // namespace vh::seepage
