#pragma once
// The Draw Contours, Contour Labels and Flux Labels commands of the CONTOUR view and the mouse modes they
// start (10, 2 and 3).
namespace vh::contourcore {

// Registers the three modes' tools; the CONTOUR start-up calls it after the framework's own.
void RegisterResultLabelModes();

// Draw / Contours (151), Contour Labels (152) and Flux Labels (154): each starts its mode, or ends it
// when it is the current one. False for any other command.
bool RouteResultLabelCommand(int commandId);

}  // namespace vh::contourcore
