#pragma once
// A material's parameters as the soil models work with them: angles in radians, Poisson's ratios inside
// workable limits, the values each model derives once, and the refusal of materials no model can analyse.
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Prepares material `number` (1-based) of the job's problem, read from a file of `version` in a problem
// of the given stress scale. 1, or 0 after the model's message with the material's number.
int PrepareStressMaterial(const StressJob& job, int number);

}  // namespace vh::stress
