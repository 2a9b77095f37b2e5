#pragma once
// Draw Piezometric Lines (dialog 3140): the line that mode 105 draws next and the soils it applies to,
// chosen on a working copy of the soils that only "&Draw" and "D&one" write back.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh {
class Window;
class Control;
}  // namespace vh

namespace vh::slope {

// Selects the rows of the soil list (rows begin with the soil number, "%3d") of the soils whose
// piezometric line is `line`; the list is disabled and nothing selected for a line below 1. The number
// of rows selected.
int SelectSoilsOfPiezometricLine(const ProblemTable<SlopeSoilRecord>& soils, int line, vh::Control& list);

// 1 after "&Draw" (the line and its placed count set), 0 after "D&one" or without soils.
int RunDrawPiezometricDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
