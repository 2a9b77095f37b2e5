#pragma once
// What View Point Information lists of a point of the slope: its coordinates, the loads, anchor and
// pore-water data it carries, the corners of the slip grid, radius and blocks it is, and the lines of
// every kind that run through it. Rows are "caption<TAB>value"; a kind with several corners or lines
// continues on rows that begin with a tab, five line numbers a row.
#include <string>
#include <vector>

#include "slope/files/slope_problem.h"

namespace vh::slope {

// The title ("Point 7") and rows of point `index` (0-based in the point table); no rows for an index the
// table does not hold or a free slot.
std::string PointInformationTitle(int index);
std::vector<std::string> PointInformationRows(const SlopeProblem& problem, int index);

}  // namespace vh::slope
