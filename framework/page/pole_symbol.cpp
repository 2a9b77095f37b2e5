/*
 * Lays the pole out in whole device pixels around its centre, then converts every corner back to
 * logical units for the drawing calls, so both contexts must share one logical coordinate system.
 */
#include "framework/page/pole_symbol.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"

namespace vh::framework {

int PoleSymbolHalfSize() {
    // Zoom 1 gives 25; zoom 0.5 gives 12, raised to 15; zoom 2 gives 50, cut to 30.
    return std::clamp(static_cast<int>(std::trunc(g_zoom * 25.0f)), 15, 30);
}

void DrawInfinitePole(vh::DeviceContext& dc, const vh::DeviceContext& mapping, float poleX, float poleY,
                      int viewForm) {
    const vh::Point centre = mapping.LPtoDP(WorldToPage(poleX, poleY, viewForm));
    const int d = LogicalToPixelsX(mapping, PoleSymbolHalfSize());
    const int x = centre.x, y = centre.y;
    const vh::Point topLeft = mapping.DPtoLP(vh::Point{x - d, y - d});
    // GDI leaves out the right and bottom edge of a bounding box, so one more pixel keeps the disc
    // symmetrical about the centre.
    const vh::Point bottomRight = mapping.DPtoLP(vh::Point{x + d + 1, y + d + 1});
    const vh::Pen pen = dc.SelectPen(vh::BlackPen());
    const vh::Brush brush = dc.SelectBrush(vh::WhiteBrush());
    dc.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    dc.SelectBrush(vh::BlackBrush());
    const vh::Point top = mapping.DPtoLP(vh::Point{x, y - d});
    const vh::Point left = mapping.DPtoLP(vh::Point{x - d, y});
    const vh::Point bottom = mapping.DPtoLP(vh::Point{x, y + d});
    const vh::Point right = mapping.DPtoLP(vh::Point{x + d, y});
    // Pie runs counterclockwise from its first radial to its second, so top to left fills the
    // upper-left quarter.
    dc.Pie(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, top.x, top.y, left.x, left.y);
    dc.Pie(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, bottom.x, bottom.y, right.x, right.y);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

}  // namespace vh::framework
