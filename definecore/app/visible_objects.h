#pragma once
// Whether the drawing has anything of a kind every DEFINE program's view shows: what Modify Objects, Zoom
// Objects and the print commands need before they can act. A product with a mesh counts its nodes,
// elements, flux sections and pole too (definecore/meshtools/mesh_visible_objects.h), which its mesh layer
// installs as the program's check.

namespace vh::definecore {

// True when the view shows a kind of object whose table has slots (free slots count): the sketch lines,
// circles, arcs and texts, the axes' drawing objects, pictures besides the drawing's own marker, the
// product's further objects (the initial water table).
bool AnyVisibleObjects();

}  // namespace vh::definecore
