#include "seepage/solve/shell/convergence_graph.h"

namespace vh::seepage {

std::mutex GraphDataMutex;
ConvergenceGraphState g_convergenceGraph;

void SetGraphDefaults() {
    vh::solvecore::SetGraphDefaults(g_convergenceGraph, kSeepageGraphTexts);
}

bool StoreGraphPoint(int step, int iteration, float norm) {
    return vh::solvecore::StoreGraphPoint(g_convergenceGraph, step, iteration, {norm});
}

int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& state, int analysisType) {
    return vh::solvecore::PlotConvergenceGraph(chart, state, analysisType == 1, kSeepageGraphTexts);
}

}  // namespace vh::seepage
