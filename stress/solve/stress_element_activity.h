#pragma once
// Which elements take part in a step: fill placed and excavation removed at their steps, the active
// elements counted by model, and the equation codes that say which unknowns exist and which are
// prescribed.
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Element states: inactive, active, placed at the current step, removed at the current step.
constexpr int kInactiveElement = 0;
constexpr int kActiveElement = 1;
constexpr int kPlacedElement = 2;
constexpr int kRemovedElement = -1;

// The states at step `step` (0: the set-up of a run starting at the run's start step), and the equation
// codes when the set of elements changed (numbered first).
void UpdateElementActivity(const StressJob& job, int step);

// The counts of active elements by model, and whether the matrix stays symmetric. 1, or 0 when an active
// element's material has no known model.
int CountElementsByModel(const StressJob& job);

}  // namespace vh::stress
