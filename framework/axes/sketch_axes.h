#pragma once
// The Sketch Axes tool: the rectangle the axes go around is taken from the mouse (press at one corner,
// release at the other) and round ranges and divisions are fitted to it.
#include "platform/gdi/geometry.h"

namespace vh::framework {

constexpr int kModeSketchAxes = 30;

struct SketchAxesState {
    int step = 1;  // 1: waiting for the first corner, 2: for the second
};
extern SketchAxesState g_sketchAxes;

// One corner at a world point (snapped to the grid when snapping is on); page is the corner's page
// point. 1 normally, 0 when the second corner falls on the first one's page point (the tool then waits
// for a first corner again).
int SketchAxesPoint(double x, double y, vh::Point* page);

// Round ranges and 2 to 19 divisions around the sketched rectangle (at least 0.8 cm on paper each way,
// with 2 to 5 divisions when it had to be widened), then the axes are rebuilt.
void FitSketchAxes();

// The mouse handlers of the mode, under the program's number of it.
void RegisterSketchAxesTool(int mode, int promptId);

// Set/Axes... and Sketch/Axes... (under the program's numbers, axes_dialogs.h): true for those commands.
bool RouteAxesCommand(int commandId);

}  // namespace vh::framework
