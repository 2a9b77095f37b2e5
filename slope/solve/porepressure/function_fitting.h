#pragma once
// The strength functions of a slope problem made ready for evaluation: the slope of each function's curve
// at its points, fitted once per run before the slip surfaces are analysed.
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Fits every shear/normal function, then every anisotropic function, that has points: the curve exponent
// is the function's second fit parameter; a nonzero first parameter (the smoothing weight) smooths the
// points and fits again. Only the slopes are kept. Returns 1, or 0 after the fit's own messages and the
// function kind's data-error message.
int FitSlopeFunctions(SlopeSolverProblem& problem, SlopeMessageSink& messages);

}  // namespace vh::slope
