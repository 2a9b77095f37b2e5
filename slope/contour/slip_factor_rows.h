#pragma once
// The factors of one trial slip surface as Draw Slip Surfaces lists them for the method viewed: a row
// per lambda the GLE method tried, else the one factor (with lambda and the moment and force factors
// where the method has them), or the reason the surface has none; and the graph of the moment and force
// factors against lambda drawn from those rows.
#include <string>
#include <vector>

#include "slope/contour/slice_graph_data.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// The rows for surface `slip` (1-based) in the slot viewed; the GLE rows when the GLE method's own slot
// is viewed. Empty for a surface the results do not hold.
std::vector<std::string> SlipFactorRows(const SlopeResultProblem& problem, int slip);

// Whether the rows are the GLE method's, a row per lambda.
bool ListsLambdaRows(const SlopeResultProblem& problem);

// The rows as lambda, moment factor and force factor up to the first row without three numbers, in
// ascending lambda (rows of equal lambda in their order): two series over lambda, the moment factors and
// the force factors. False when fewer than two rows give numbers, or memory runs out.
bool BuildLambdaGraphData(const std::vector<std::string>& rows, SlopeGraphData& data);

}  // namespace vh::slope
