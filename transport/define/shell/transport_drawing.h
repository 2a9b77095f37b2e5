#pragma once
// The transport problem's drawing onto any device context, and the extents of what it shows.
#include "platform/gdi/device_context.h"

namespace vh::transport {

// Pictures behind, elements, sides, nodes with their initial-condition, boundary and exit-review symbols
// and numbers, particles, sketch objects, flux sections, axes, the pole, pictures in front, and on the
// view the selection marks.
void DrawTransportProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);

// Widens box (x min, y min, x max, y max) by every shown object.
void CollectTransportObjectsExtents(float box[4]);

}  // namespace vh::transport
