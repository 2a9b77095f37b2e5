/*
 * Passes the graph calls on to the solvers' shared routines, adding the seepage texts, the single
 * norm as a one-element list and a flag for analysis type 1.
 */
#include "seepage/solve/shell/convergence_graph.h"

namespace vh::seepage {

void SetGraphDefaults(ConvergenceGraphState& state) {
    vh::solvecore::SetGraphDefaults(state, kSeepageGraphTexts);
}

bool StoreGraphPoint(ConvergenceGraphState& state, int step, int iteration, float norm) {
    return vh::solvecore::StoreGraphPoint(state, step, iteration, {norm});
}

int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& state, int analysisType) {
    return vh::solvecore::PlotConvergenceGraph(chart, state, analysisType == 1, kSeepageGraphTexts);
}

}  // namespace vh::seepage
