#pragma once
// The seepage problem as the view settings show it, drawn onto any device context: the view's paint,
// printing and the metafile copies all call it.
#include "platform/gdi/device_context.h"

namespace vh::seepage {

// Draws onto a context set to 0.1 mm units (y up) with the window origin of the area to draw. `clip` is
// the area in logical units; `viewForm` 1 for the view (positions relative to the scroll position, the
// node positions kept for picking, the Modify Objects feedback drawn last), 0 for printing and metafiles.
// The context's state is as it was afterwards.
void DrawSeepageProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);

}  // namespace vh::seepage
