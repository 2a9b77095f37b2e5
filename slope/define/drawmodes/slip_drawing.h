#pragma once
// Drawing the slip grid, a block (three corners each) and the radius region (four corners) with the
// mouse. The last click opens the dialog that completes the definition with its counts and angles; a
// drawing ended early or cancelled leaves the definition, the modified flag and the point table as
// they were, but for the points it had created, which go.
#include "platform/gdi/geometry.h"
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// Backs up the definition the mode draws and the modified flag; no corner clicked yet.
void StartSlipDrawing(SlopeProblem& problem, SlopeDrawingState& state, int mode);
// The click of modes 102, 112, 113 and of mode 103. 1 when the click placed a corner.
int OnDrawGridOrBlockClick(SlopeProblem& problem, SlopeDrawingState& state, int mode, double x, double y);
int OnDrawRadiusClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y);
// The rubber band while the mouse moves (page point of the pointer).
void DragSlipBand(SlopeDrawingState& state, int mode, vh::Point pointer);
// The mode ends (a right click, another command): the band goes, and so do the points its clicks
// created, with the modified flag as it was before.
void EndSlipDrawing(SlopeProblem& problem, SlopeDrawingState& state, int mode);

// The corners the clicks created are marked and removed, and the modified flag restored.
void RemoveCreatedCorners(SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
