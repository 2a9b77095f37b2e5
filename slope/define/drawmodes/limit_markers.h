#pragma once
// Dragging the two slip-surface limit markers along the ground surface (mode 22). A marker never leaves
// the ground line's x range, and the markers never cross: a marker dragged past the other takes it along.
#include "platform/gdi/geometry.h"
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// The page box of a marker (side 0 left, 1 right) standing at the page point.
vh::Rect LimitMarkerBox(vh::Point marker, int side, float zoom);
// The side whose marker the page point grabs, or -1.
int HitTestLimitMarkers(vh::Point click, vh::Point left, vh::Point right, float zoom);

// The dragged side's limit moved to x within the ground line's first and last x (groundLeft,
// groundRight), the other limit following when they would cross. Bits 1 and 2 tell whether the left and
// the right limit changed; a change marks the limits specified.
int DragSlipLimit(SlipSurfaceLimits& limits, int side, double x, float groundLeft, float groundRight);

// The press, move and release of mode 22 at a world point.
void StartLimitDrag(SlopeProblem& problem, SlopeDrawingState& state, double x, double y);
void DragLimitMarker(SlopeProblem& problem, SlopeDrawingState& state, double x);
void EndLimitDrag(SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
