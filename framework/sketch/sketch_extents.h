#pragma once
// The world boxes of the drawing's own objects, which every program's Zoom Objects, the zoom box's
// "All Objects", printing and copying take in beside what its problem shows. Each widens box (x min,
// y min, x max, y max) and leaves it as it is when there is nothing to take.

namespace vh::framework {

// Widens box to take in the world point.
void WidenExtents(float box[4], double x, double y);

// Texts by their measured boxes, lines by their ends, circles and arcs by their boxes.
void CollectSketchObjectsExtents(float box[4]);

// Both corners of every picture; the marker of the drawing has none.
void CollectPicturesExtents(float box[4]);

// The axes drawn on the drawing's layer.
void CollectAxesExtents(float box[4]);

}  // namespace vh::framework
