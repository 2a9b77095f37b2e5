#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The boundary condition of every node for one step: equation code and value, from constants, boundary
// functions of time or cumulative volume, unit fluxes and their options.

// Returns 1, or 0 after a message. Called before the iterations of every step.
int SetStepBoundaryValues(const SeepageJob& job);

// Value of boundary function `function` for node `node` (both 1-based): of the function's volume sum for
// the volume types 6 and 7, else of the current step's elapsed time (wrapped by the end value when the
// function cycles). Returns 1.
int EvaluateBoundaryFunction(const SeepageJob& job, int node, int function, float& value);

// The modifier factor of node `node` at the pressure of its previous head. Returns 1.
int EvaluateModifierFactor(const SeepageJob& job, int node, int function, float& factor);

// The smallest saturated conductivity of the active elements around node `node`, 1e30 when none. Returns 1.
int GetNodeSaturatedConductivity(const SeepageJob& job, int node, float& value);

// The elapsed time of the current step, 0 before the first step.
float CurrentElapsedTime(const SeepageJob& job);
// The increment of the current step, 0 before the first step.
float CurrentTimeIncrement(const SeepageJob& job);

}  // namespace vh::seepage
