#pragma once
// What Start does before the calculation begins, once the data file has been read again (and the initial
// conditions with it): the integration points indexed, the equations numbered and laid out, the run's
// functions and per-point arrays prepared, the elements active at the start step counted by model, and
// the outputs the run writes again deleted. It needs no window: the program's panel and the tests call
// it alike.
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// 1 when the run may begin, 0 after a message (or when the run was stopped meanwhile).
int PrepareStressStart(const StressJob& job, StressEquationLayout& layout);

}  // namespace vh::stress
