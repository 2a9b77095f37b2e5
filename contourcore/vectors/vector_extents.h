#pragma once
// The element vectors in the drawing's extents: whether they are drawn, and the rectangle their arrows
// take at the current zoom.

namespace vh::contourcore {

// True when vectors are shown, the loaded step has them and they have a length to draw.
bool ElementVectorsDrawn();

// Widens box (x min, y min, x max, y max, world) by the arrow of each shown element with a model, centred
// on the element.
void WidenByElementVectors(float box[4]);

}  // namespace vh::contourcore
