#pragma once
// The field objects in the CONTOUR drawing's extents, as the view shows them: the nodes with their
// numbers, the infinite elements and their pole, the flux sections with their labels, the flow paths and
// the element vectors.

namespace vh::contourcore {

// True when some shown view flag's field objects have something to draw.
bool AnyVisibleFieldObjects();

// Widens box (x min, y min, x max, y max, world) by the shown field objects.
void CollectFieldObjectsExtents(float box[4]);

}  // namespace vh::contourcore
