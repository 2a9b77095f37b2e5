#pragma once
// The thermal problem's drawing onto any device context, and the extents of what it shows.
#include "platform/gdi/device_context.h"

namespace vh::thermal {

// Pictures behind, elements, sides, the region being picked, nodes with their initial-condition and
// boundary symbols and numbers, sketch objects, flux sections, axes, the pole, pictures in front, and on
// the view the selection marks.
void DrawThermalProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);

// Widens box (x min, y min, x max, y max) by every shown object.
void CollectThermalObjectsExtents(float box[4]);

}  // namespace vh::thermal
