#pragma once
// The View Preferences buttons of items a loaded slope problem cannot show: a mesh it lacks, contours of
// too few or no grid centres, anchors, pressures, line loads or a tension-crack line it does not have.
#include <set>

#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// `dataFileLoaded`: a problem was opened; before that, the contour and pore-pressure buttons stay.
std::set<int> HiddenViewPreferencesButtons(const SlopeResultProblem& problem, bool dataFileLoaded);

}  // namespace vh::slope
