#pragma once
// Which object a press of Modify Objects picks, and selecting every shown object inside a dragged
// rectangle.
#include <cstdint>

namespace vh::framework {

// Tries the shown kinds in a fixed order: the program's first kinds, sketch lines, texts, circles, arcs,
// the program's kinds after the sketch objects, the axes, pictures, the program's last kinds (in a
// DEFINE program: nodes first; flux sections and the water table after the sketch objects; the pole and
// elements last). Returns the picked object's index (0-based; the list entry for a picture; 0 for the
// axes and the pole) and its kind, or -1. A picked node moves the point onto itself. With grid snapping
// on, correction is what brings the object's reference point onto the grid when the object moves with
// the snapped pointer (for a picture: whole grid steps); else 0.
int FindObjectAtPoint(double& x, double& y, float correction[2], int* kind);

// At the release of a rectangle drag (g_dragStartWorld to the release point): every shown object inside
// the rectangle is added to the selection. With redraw the marks are erased before and drawn after, and
// the handles follow the new bounds. A release on the press point selects nothing.
void SelectObjectsInRectangle(double x, double y, bool redraw);

}  // namespace vh::framework
