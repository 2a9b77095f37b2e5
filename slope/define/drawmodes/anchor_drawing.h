#pragma once
// Anchors drawn with the mouse (mode 115): a click on the outside point and one on the inside point,
// each an existing point or a new one, with the modeless dialog 3134 "Draw Anchor Loads" holding the
// magnitude, how it applies, the bonded length and, for the anchor chosen, its length and direction.
#include "platform/gdi/geometry.h"
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// The inside point placed at the length and direction (degrees, the direction the anchor points from
// inside to outside) from the outside point. An inside point that anything else uses (a line, another
// anchor, a slip corner, a value on the point) stays where it is, and the anchor gets a point of its own
// there. False after "Not enough memory available.".
bool PlaceAnchorInsidePoint(SlopeProblem& problem, AnchorRecord& anchor, double length, double direction);

// Opens the modeless dialog as the view's tool dialog; false when it could not open.
bool OpenAnchorLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state);
// The click of mode 115: 0 when a point it needs cannot be made, else 1.
int AnchorModeClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y);
// The pointer moves after the outside point was chosen.
void ShowAnchorRubberBandLength(SlopeProblem& problem, SlopeDrawingState& state, double x, double y);
// The mode ends: an anchor left without its inside point goes with the point its first click created.
void EndAnchorDrawing(SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
