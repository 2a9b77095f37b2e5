/*
 * Reads convergence files for the graph by translating the seepage analysis type into the file
 * kind that the solvers' common reader works with. The scan fills an index of the file's steps,
 * and the graph read takes that index to fetch one step's values, so the scan comes first.
 */
#include "seepage/solve/run/convergence_reader.h"

#include <utility>

#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

vh::solvecore::ConvergenceFileKind ConvergenceFileKindOf(int analysisType) {
    if (analysisType == kSteadyState) return vh::solvecore::ConvergenceFileKind::SteadyState;
    if (IsTimeDependent(analysisType)) return vh::solvecore::ConvergenceFileKind::TimeSteps;
    return vh::solvecore::ConvergenceFileKind::Other;
}

int ScanConvergenceFile(vh::linalg::RunChannel& channel, const std::string& path, int analysisType,
                        int timeStepCount, ConvergenceFileIndex& index) {
    return vh::solvecore::ScanConvergenceFile(channel, path, ConvergenceFileKindOf(analysisType),
                                              timeStepCount, index);
}

int ReadConvergenceGraphData(vh::linalg::RunChannel& channel, const std::string& path, int analysisType,
                             const ConvergenceFileIndex& index, int step, std::vector<double>& iterations,
                             std::vector<double>& norms) {
    vh::solvecore::ConvergenceSeriesValues series;
    const int result = vh::solvecore::ReadConvergenceGraphData(
        channel, path, ConvergenceFileKindOf(analysisType), index, step, iterations, series);
    // Done whatever the result, so the caller's norms are replaced even when the read fails; check
    // the returned value before using them.
    norms = std::move(series[0]);
    return result;
}

}  // namespace vh::seepage
