#pragma once
// Delete in Modify Objects: every selected object goes, after the undo copy was taken.

namespace vh::definecore {

// In this order: the selected pictures, the selected nodes (with the elements that lose a corner), the
// selected elements (with their sides and the nodes only they used), the tables cut back past their
// trailing free slots, then the selected sketch lines, circles, arcs, texts, flux sections, water-table
// lines and axes. The pole is never deleted here. 1, or 0 when the edge list ran out of memory part-way
// (the message has been shown; the drawing objects are then left as they are).
int DeleteSelectedObjects();

}  // namespace vh::definecore
