#pragma once
// What the CONTOUR drawing shows, for Zoom Objects, the page fit, printing and export: whether anything
// visible exists, and the world rectangle of everything shown, texts included.

namespace vh::contourcore {

// True when some shown view flag's objects have something to draw.
bool AnyVisibleResultObjects();

// Widens box (x min, y min, x max, y max, world) by the shown objects of the problem and the drawing's
// sketch objects, without the axes.
void CollectResultObjectsExtents(float box[4]);

// 1 with the rectangle (x min, y min, x max, y max, world) of everything shown: the objects with a
// margin of 20 page units around them, and the axes (which get no margin); 0 when nothing is shown.
int GetResultObjectsExtents(float rect[4]);

}  // namespace vh::contourcore
