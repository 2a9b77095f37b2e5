#include <algorithm>

#include "definecore/app/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "seepage/define/draw/problem_layers.h"
#include "seepage/define/problem/water_table_records.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kModeMultipleElements = 102;
// The highlighted side of a region: the system highlight colour, 4 device pixels wide.
constexpr vh::ColorRef kHighlight = 0x02800000;
constexpr int kHighlightPixels = 4;

bool SegmentShown(const DrawingPass& pass, vh::Point a, vh::Point b) {
    if (pass.InsideClip(a) || pass.InsideClip(b)) return true;
    return pass.BoxMeetsClip(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Every shown segment of the lines as a dashed line, with an arrow head at its end when asked.
template <class Record>
void DrawDashedLines(DrawingPass& pass, const std::vector<Record>& lines, bool arrowHeads) {
    const vh::ColorRef colour = pass.Coloured(kBlue);
    const vh::Pen dashed{PS_DASH, 1, colour};
    vh::DeviceContext& dc = pass.Dc();
    for (const Record& line : lines) {
        if (line.number == 0) continue;
        for (const LineSegment& s : line.segments) {
            const vh::Point a = WorldToPage(s.x1, s.y1, pass.ViewForm());
            const vh::Point b = WorldToPage(s.x2, s.y2, pass.ViewForm());
            if (!SegmentShown(pass, a, b)) continue;
            pass.UsePen(dashed);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            if (!arrowHeads) continue;
            pass.UseSolid(colour, colour);
            vh::framework::DrawArrowHead(dc, a.x, a.y, b.x, b.y);
        }
    }
}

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

void DrawFluxSectionLayer(DrawingPass& pass) {
    DrawDashedLines(pass, g_fluxSections.Slots(), true);
}

void DrawWaterTableLayer(DrawingPass& pass) {
    DrawDashedLines(pass, g_waterTableLines.Slots(), false);
}

}  // namespace vh::seepage
