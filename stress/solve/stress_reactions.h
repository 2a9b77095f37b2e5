#pragma once
// What the supports give: at every equation the internal forces of the elements' total stresses (of a slip
// element, its springs' forces since the run began) and the members' total end forces, less the loads put
// on that equation (the weight of the active elements standing on it and the pressure loads put on it since
// the run began), so that the reactions of a step balance the loads applied.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Fills `reactions` (one per equation). 1, or 0 when the run was stopped or an element's forces could not
// be formed (after its message).
int ComputeNodalReactions(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& supportedLoads, std::vector<float>& reactions);

}  // namespace vh::stress
