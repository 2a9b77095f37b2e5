#pragma once
// The drawing view's paint: the page placed in the window with its outline and drop shadow, the
// product's problem drawing, then the grid dots.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// The scroll bars as the paint leaves them (the backend shows them where it can).
struct ViewScrollBar {
    int maximum = 32767;
    int position = 0;
    bool arrowsEnabled = false;
};
extern ViewScrollBar g_viewScrollBars[2];  // horizontal, vertical

// Prepares the context (0.1 mm, y up, the page-top origin), places the page and draws its outline.
// The paint rectangle comes in device pixels and leaves in logical units, normalised (left < right,
// top < bottom). 0 when there is nothing to paint.
int DrawPageBorder(vh::DeviceContext& dc, vh::Rect& paint);

// One black pixel at every grid point inside the paint rectangle (logical, normalised) while the grid is
// shown; none when the grid would be closer than 2 mm on the screen.
void DrawGridDots(vh::DeviceContext& dc, const vh::Rect& paint);

// The whole paint of the view for a dirty rectangle in device pixels.
void PaintDrawingView(vh::DeviceContext& dc, const vh::Rect& dirty);

}  // namespace vh::framework
