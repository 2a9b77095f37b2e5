#pragma once
// The world box of everything the seepage view shows, for Zoom Objects, the zoom box's "All Objects",
// printing and copying.

namespace vh::seepage {

// Widens box (x min, y min, x max, y max) by every shown object: nodes (with their numbers), the pole,
// infinite elements, flux sections and the initial water table, and the drawing's other objects.
void CollectSeepageObjectsExtents(float box[4]);

}  // namespace vh::seepage
