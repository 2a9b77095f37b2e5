#pragma once
// The Draw Contours and Contour Labels modes of the CONTOUR view, and the Contour Labels command.
namespace vh::contourcore {

// The modeless Draw Contours dialog of the field programs: ending the Draw Contours mode cancels it.
constexpr int IDD_DRAW_CONTOURS = 2031;

// Registers the two modes' tools; the CONTOUR start-up calls it after the framework's own.
void RegisterResultLabelModes();

// Contour Labels (152) starts its mode, or ends it when it is the current one. False for any other
// command; Draw / Contours is the field layer's (or the product's).
bool RouteResultLabelCommand(int commandId);

}  // namespace vh::contourcore
