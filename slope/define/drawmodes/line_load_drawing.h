#pragma once
// Line loads drawn with the mouse (mode 107): a click on a point (or on a new one) and a second click
// that gives the load's direction, with the modeless dialog 3138 "Draw Line Loads" holding the
// magnitude, its standard deviation and the direction; a click on an existing load's arrow selects it
// for editing there.
#include "platform/gdi/geometry.h"
#include "slope/define/drawmodes/drawing_state.h"

namespace vh {
class Window;
class Dialog;
}  // namespace vh

namespace vh::slope {

// The direction in degrees (0 to 360) from a point to the pointer, dx and dy being the world distances.
// A nearly horizontal pull to the left is 180, or 0 when reversed; otherwise reversed turns it round.
double LoadDirectionDegrees(double dx, double dy, bool reverse);
// Writes the direction from the point (0-based slot) to the pointer into field 410 of the open tool
// dialog ("%-7.2f").
void ShowLoadDirection(const SlopeProblem& problem, double x, double y, int slot, bool reverse);

// Opens the modeless dialog as the view's tool dialog; false when it could not open.
bool OpenLineLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state);
// The clicks of mode 107. 1 when the click was used.
int OnDrawLineLoadClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y);
// The pointer moves while a load waits for its direction.
void DragLineLoadBand(SlopeProblem& problem, SlopeDrawingState& state, vh::Point pointer);
// The mode ends: a load left without its direction goes with the point it created; the dialog closes.
void EndLineLoadDrawing(SlopeProblem& problem, SlopeDrawingState& state);

}  // namespace vh::slope
