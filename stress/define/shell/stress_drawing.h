#pragma once
// The stress problem drawn on any device context (view, printer, metafile) at the load step the drawing
// shows: material fills with the elements inactive at that step in light grey, body-load and infinite
// hatching, pressure and structural sides with their arrows, node symbols, labels and the water table.
#include "platform/gdi/device_context.h"

namespace vh::stress {

void DrawStressProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);

// The world box of what the drawing shows, for Zoom Objects and printing.
void CollectStressObjectsExtents(float box[4]);

}  // namespace vh::stress
