#pragma once
// The Draw menu's mouse modes over the problem: soil lines, specified slip surfaces, pore-water
// pressures, pressure lines and the tension-crack line drawn point by point; the slip grid, blocks and
// radius drawn by their corners; line loads; the slip-surface limits dragged.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// Registers the tools of the drawing modes over the problem and the drawing state.
void RegisterSlopeDrawModes(SlopeProblem& problem, SlopeDrawingState& state);
// True when the command is one of the Draw menu's modes (it has been carried out).
bool RouteSlopeDrawCommand(SlopeProblem& problem, SlopeDrawingState& state, int commandId);
// The mode a Draw command starts, 0 for none.
int DrawModeOfCommand(int commandId);

}  // namespace vh::slope
