#pragma once
// Whether the drawing has anything of a kind the view shows: what Modify Objects, Zoom Objects and the
// print commands need before they can act.

namespace vh::definecore {

// True when the view shows a kind of object whose table has slots (free slots count): nodes (also when
// only the boundary conditions are shown), elements (also through the material colours), the pole, the
// sketch lines, circles, arcs and texts, the axes' drawing objects, flux sections, pictures besides the
// drawing's own marker, the initial water table.
bool AnyVisibleObjects();

}  // namespace vh::definecore
