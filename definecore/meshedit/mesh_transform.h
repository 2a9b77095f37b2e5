#pragma once
// What moving and scaling a selection does to the mesh: every selected node and every node of a selected
// element moves once, however many selected elements share it; afterwards the mid-side nodes follow the
// sides whose corners moved, and a mid-side node dragged off its side leaves the element.

namespace vh::definecore {

// Moves the selected nodes and the nodes of the selected elements by (dx, dy) world units, then
// AdjustMidSideNodes. A node's work mark tells afterwards whether it moved.
void MoveSelectedMesh(float dx, float dy);

// The same with the point map x' = (1 - kx) fx + kx x + ex, y' = (1 - ky) fy + ky y + ey.
void ScaleSelectedMesh(double kx, double ky, double fx, double fy, double ex, double ey);

// For every element in use: the mid-side nodes of the two sides at each moved corner go to the middle of
// their side; then a moved mid-side node farther from its side's middle than the picking tolerance (in x
// or in y) is taken out of the element and stays as a node of its own.
void AdjustMidSideNodes();

}  // namespace vh::definecore
