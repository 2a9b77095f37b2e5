#pragma once
// Draw / Graph of the CONTOUR programs with node fields: the graph of the nodes picked on the view.
namespace vh::contourcore {

// Toggles graph-node picking with the nodes shown, and the Draw Graph dialog with it.
void DrawGraphCommand();

}  // namespace vh::contourcore
