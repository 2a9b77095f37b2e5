#pragma once
// Moving and scaling the selected objects of Modify Objects. Both take the undo snapshot first, leave the
// nodes and elements to the mesh side (mesh_hooks.h) and end the axes on whole divisions.

namespace vh::framework {

// Every selected object moves by (dx, dy) world units.
void MoveSelectedObjects(float dx, float dy);

// The selection's box (g_modifySelection.worldBox) is mapped onto the dragged box (its pageBox, view
// form): the side that did not move stays, the factors are the ratio of the new size to the old. A box
// with no width (or height) keeps its size that way and moves by the dragged edge's movement instead.
// Circles and arcs stay round, taking the smaller factor; texts grow with the vertical factor.
void ScaleSelectedObjects();

}  // namespace vh::framework
