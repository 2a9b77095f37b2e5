#pragma once
// What Bravik CONTOUR's graphs are called: the slices' quantities against a position along the critical
// surface, and the factors of safety against lambda. The graph window and its Graph Data listing ask
// these for their titles, legends and column headings.
#include "slope/contour/slice_graph_data.h"

namespace vh::slope {

enum class SlopeGraphKind { Slice, Lambda };

// The program's graph texts for the shared graph window; installed once at start-up.
void InstallSlopeGraphTexts();

// The graph the window shows next, for the method of the problem shown. A change of kind rebuilds the
// titles at the next plot.
void SetSlopeGraphKind(SlopeGraphKind kind, AnalysisMethod method);

// Puts the numbers into the table the graph window plots and Graph Data lists. False when memory runs
// out (the table is then empty).
bool PublishSlopeGraphData(const SlopeGraphData& data);

}  // namespace vh::slope
