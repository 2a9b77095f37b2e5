#pragma once
// The shear strength at a slice base by the soil's strength model (13 models), with the anisotropic
// modifier, the unsaturated term, the coefficients B1..B10 and B14, B15 of the methods, the strength
// function of model 9 and the second segment of the bilinear and combined models.
#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The value at the base angle (degrees) of anisotropic function `number` (1-based); 1.0 for number 0.
// kSliceUnanalysable for an angle outside -90..90, a function the problem does not hold, or a negative
// value.
int EvaluateAnisotropicModifier(const SlopeSolverProblem& problem, int number, float alphaDegrees,
                                float& modifier);

// Steps of the base strength in their order; each needs what the ones before it set.
int ComputeModifiers(const SlopeSolverProblem& problem, SliceState& slice);
void ComputeStrengthAngles(const SlopeSolverProblem& problem, SliceState& slice);
void ComputeCohesionForce(const SlopeSolverProblem& problem, SliceState& slice);

// `Cp`, the coefficients B1..B10 and the Ordinary normal force B14 = B15.
void BuildSliceCoefficients(const SlopeSolverProblem& problem, SliceState& slice);

// Model 9 at the normal stress σn: the strength function's tangent there. kSliceUnanalysable when the
// function's slope is negative at a compressive σn.
int ApplyShearNormalFunction(const SlopeSolverProblem& problem, SliceState& slice, float sigma);

// Bilinear and combined models beyond their switch stress: the second friction angle.
void ApplySecondSegment(const SlopeSolverProblem& problem, SliceState& slice, float sigma);

// Whether any soil of the problem has a second strength segment (models 5, 11, 12).
bool ProblemHasSecondSegments(const SlopeSolverProblem& problem);

}  // namespace vh::slope
