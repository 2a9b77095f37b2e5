#pragma once
// The stresses after each solve: the iteration's displacement increment turned into strain, stress and
// pore-pressure changes at every point, element by element by its model; inactive elements carry none, and
// slip elements take the stresses of the solid elements around them.
#include "stress/solve/stress_model_routines.h"

namespace vh::stress {

// Keeps the stresses and pore pressures the iteration starts from.
void SaveIterationStresses(const StressJob& job);

// Every element by its model (models 3 to 7 through `models`). 1, or 0 when stopped, for a material of no
// known model or without its routine, or after an element's message.
int UpdateElementStresses(const StressJob& job, const StressEquationLayout& layout,
                          const StressStepVectors& vectors, StressModelRoutines* models);

// Stresses, strains, pore pressure, the largest principal difference and the yield state of element e's
// points set to 0.
void ClearElementStresses(const StressJob& job, const StressEquationLayout& layout, int e);

// Element e of model 1 or 2: strain B du and stress D B du added at each point, the largest principal
// difference kept, the pore-pressure change of its stress type added to the normal stresses unless the
// material is of total stress. 1, or 0 after message 2330/2331 or for inadmissible ratios.
int UpdateElasticElementStresses(const StressJob& job, const StressEquationLayout& layout,
                                 const StressStepVectors& vectors, int e);

// The slip elements' points take the node averages of the neighbouring solid elements' stresses, strains
// and pore pressures, through their shape functions.
int InterpolateSlipElementStresses(const StressJob& job, const StressEquationLayout& layout);

}  // namespace vh::stress
