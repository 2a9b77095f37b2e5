#pragma once
// The seepage solver's convergence graph: the shell's graph (solvecore/convergence_graph.h) with the
// seepage solver's texts. The program's one graph and its mutex are the traits' (seepage_solver_traits.h).
#include "solvecore/convergence_graph.h"

namespace vh::seepage {

using vh::solvecore::ConvergenceGraphState;
using vh::solvecore::kGraphBold;
using vh::solvecore::kGraphColor;
using vh::solvecore::kGraphItalic;
using vh::solvecore::kGraphSymbols;
using vh::solvecore::kGraphThickLines;
using vh::solvecore::kGraphUpdateAutomatically;
using vh::solvecore::kGraphUpdateManually;

inline constexpr vh::solvecore::ConvergenceGraphTexts kSeepageGraphTexts{};

// The defaults of a newly loaded problem (the window stays open or closed).
void SetGraphDefaults(ConvergenceGraphState& state);

// Stores a point of the run (the graph's mutex held); true when the open graph should be redrawn now.
bool StoreGraphPoint(ConvergenceGraphState& state, int step, int iteration, float norm);

// The graph of the state for the analysis type (the graph's mutex held, the chart's data cleared).
int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& state, int analysisType);

}  // namespace vh::seepage
