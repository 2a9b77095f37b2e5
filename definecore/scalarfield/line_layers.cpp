#include <algorithm>

#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kModeMultipleElements = 102;
// The highlighted side of a region: the system highlight colour, 4 device pixels wide.
constexpr vh::ColorRef kHighlight = 0x02800000;
constexpr int kHighlightPixels = 4;

}  // namespace

void DrawRegionOutline(DrawingPass& pass) {
    const RegionPick& region = g_regionPick;
    // A closed triangle has given its fourth slot back.
    const int corners = std::min(region.regionCorners != 0 ? region.regionCorners : region.cornerCount,
                                 kRegionTransientSlots);
    if (corners < 2) return;
    vh::Point points[kRegionTransientSlots];
    for (int c = 0; c < corners; ++c) {
        if (!pass.IsPlacedNode(region.cornerNodes[c])) return;
        points[c] = pass.NodePosition(region.cornerNodes[c]);
    }
    pass.UsePen(vh::Pen{PS_SOLID, 1, pass.Coloured(kRed)});
    vh::DeviceContext& dc = pass.Dc();
    for (int c = 1; c < corners; ++c) {
        dc.MoveTo(points[c - 1].x, points[c - 1].y);
        dc.LineTo(points[c].x, points[c].y);
    }
    // The closing side waits until the picking is over.
    if (corners > 2 && g_currentMode != kModeMultipleElements) {
        dc.MoveTo(points[corners - 1].x, points[corners - 1].y);
        dc.LineTo(points[0].x, points[0].y);
    }
    // The side whose count or ratio the mesher's dialog is editing: side 1 from C1, side 2 from C2.
    const int side = region.highlightedSide;
    if (side < 1 || side > 2 || side >= corners) return;
    pass.UsePen(vh::Pen{PS_SOLID, 1, pass.Coloured(kHighlight)});
    const vh::Point& a = points[side - 1];
    const vh::Point& b = points[side];
    vh::framework::DrawThickDeviceLine(dc, pass.Mapping(), a.x, a.y, b.x, b.y, kHighlightPixels);
}

void DrawAxesLayer(DrawingPass& pass) {
    const vh::Rect& clip = pass.Clip();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PageToWorld(clip.left, clip.top, &x0, &y0, pass.ViewForm());
    PageToWorld(clip.right, clip.bottom, &x1, &y1, pass.ViewForm());
    const GraphBox world{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::max(x0, x1)),
                         static_cast<float>(std::min(y0, y1)), static_cast<float>(std::max(y0, y1))};
    DrawDrawingAxes(pass.Dc(), world, pass.TwoColour() ? 1 : 2, pass.ViewForm());
}

}  // namespace vh::definecore
