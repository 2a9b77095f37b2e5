#pragma once
// Whether the drawing of a problem with a mesh has anything the view shows: what Modify Objects, Zoom
// Objects and the print commands of a mesh product's DEFINE program need before they can act.

namespace vh::definecore {

// True when the view shows nodes (also when only the boundary conditions are shown), elements (also
// through the material colours) or flux sections and their table has slots, free slots counted; or the
// pole while it exists; or any object every DEFINE program's view counts (definecore/app/visible_objects.h).
bool AnyVisibleMeshProblemObjects();

}  // namespace vh::definecore
