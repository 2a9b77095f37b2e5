/*
 * Clears the drawing state, then takes one default from the problem's settings.
 */
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

void ResetDrawingState(SlopeDrawingState& state, const SlopeProblem& problem) {
    state = {};
    state.nextPressureLinePressure = problem.settings.waterUnitWeight;
}

}  // namespace vh::slope
