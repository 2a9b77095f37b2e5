#pragma once
// Which method's factors of safety the slope CONTOUR program shows: the entries of its method list, the
// default choice, and what follows a change (the centre minima and the factor contours of the new method).
#include <vector>

#include "slope/contour/slope_result_problem.h"
#include "slope/files/slope_options.h"

namespace vh::slope {

// Crossings of one cell of the centre grid closer than this in world units are one point.
inline constexpr float kFactorContourTolerance = 1e-4f;

// One entry of the method list: the string of its name and the method slot it shows (0 Ordinary,
// 1 Bishop, 2 Janbu, 3 the analysis's own method).
struct MethodEntry {
    int nameId;
    int slot;
};

// The list for an analysis method: Ordinary, Bishop and Janbu, then the analysis's own method unless it is
// Bishop's; the finite-element stress method lists itself alone, its results standing in every slot.
std::vector<MethodEntry> MethodListEntries(AnalysisMethod method);

// The slot a newly opened problem, or Default Method, shows: Bishop's for the Bishop analysis, the
// analysis's own otherwise.
int DefaultViewedSlot(AnalysisMethod method);

// The entry of the list that shows `slot` (the finite-element stress method's one entry for any slot);
// -1 when none does.
int MethodEntryOfSlot(AnalysisMethod method, int slot);

// Views slot `slot` (0 to 3): the centre minima and the factor contours follow. False, with nothing
// recomputed, when the slot is already viewed or out of range.
bool ViewMethodSlot(SlopeResultProblem& problem, int slot);

}  // namespace vh::slope
