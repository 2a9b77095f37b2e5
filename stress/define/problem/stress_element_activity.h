#pragma once
// Whether an element takes part in the analysis at a load step: the drawing, Verify and the information
// views leave out what is not there yet or no longer.
#include "definecore/problem/records.h"
#include "stress/define/problem/stress_tables.h"

namespace vh::stress {

// True when the element's material is 0, not in the table or of no model; else when it is filled at a
// later step (f > 0, step < f) or excavated at this step or before (f < 0, step >= -f).
bool IsStressElementInactiveAtStep(const StressTables& tables, const vh::definecore::ElementRecord& element,
                                   int step);

}  // namespace vh::stress
