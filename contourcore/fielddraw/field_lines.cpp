// Flow paths and flux sections: lines over the mesh, the flux sections with their totals as labels.
#include <algorithm>

#include "contourcore/draw/contour_drawing.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/format.h"

using vh::framework::kBlack;
using vh::framework::kBlue;
using vh::framework::kDarkGreen;

namespace vh::contourcore {

namespace {

// The world box of a label of unturned extent w x h centred on the page point c along a segment of
// escapement n: half the width along and against the segment, half the height across it.
void LabelWorldBox(vh::Point c, int n, vh::Size extent, int pageFlag, float box[4]) {
    // Escapements are in tenths of a degree and the factor -0.1 turns them into degrees of the
    // opposite sense: n = 450 gives -45, and n + 1800 gives -225, the reverse direction. The four
    // points are the ends of the label's two centre lines, not its corners.
    const vh::Point reach[4] = {
        vh::framework::PolarOffset(c.x, c.y, n * -0.1, extent.cx / 2),
        vh::framework::PolarOffset(c.x, c.y, (n + 1800) * -0.1, extent.cx / 2),
        vh::framework::PolarOffset(c.x, c.y, (n - 900) * -0.1, extent.cy / 2),
        vh::framework::PolarOffset(c.x, c.y, (n + 900) * -0.1, extent.cy / 2),
    };
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        double x = 0, y = 0;
        vh::framework::PageToWorld(reach[i].x, reach[i].y, &x, &y, pageFlag);
        // The first point sets both limits. Starting from the zeros above would pull the world
        // origin into every box.
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    box[0] = static_cast<float>(minX);
    box[1] = static_cast<float>(minY);
    box[2] = static_cast<float>(maxX);
    box[3] = static_cast<float>(maxY);
}

}  // namespace

void DrawFieldFlowPaths(FieldPass& field) {
    DrawingPass& pass = field.pass;
    vh::DeviceContext& dc = pass.Dc();
    dc.SetBkMode(OPAQUE);
    pass.UsePen(vh::Pen{PS_SOLID, 1, field.Coloured(kDarkGreen)});
    for (const FlowPathRecord& path : FieldOf(g_resultProblem).flowPaths) {
        const std::vector<float>& xy = path.points;
        // Coordinates are stored as x, y in turn: 6 values are 3 points and 2 segments. A path of
        // fewer than 2 points has no segment to draw.
        const std::size_t count = xy.size() / 2;
        if (count < 2) continue;
        vh::Point previous = field.toPage(xy[0], xy[1]);
        for (std::size_t i = 1; i < count; ++i) {
            const vh::Point next = field.toPage(xy[2 * i], xy[2 * i + 1]);
            // A segment through an element that Element Regions hides is kept but not drawn.
            const bool shown = i - 1 >= path.segmentShown.size() || path.segmentShown[i - 1] != 0;
            // Entry i - 1 belongs to the segment that ends at point i. A segment past the end of
            // the list counts as shown, so a path with an empty list is drawn whole.
            if (shown && SegmentMeetsClip(pass, previous, next)) {
                dc.MoveTo(previous.x, previous.y);
                dc.LineTo(next.x, next.y);
            }
            // Moves on even when the segment was not drawn; otherwise the next one would start too
            // early and bridge the gap.
            previous = next;
        }
    }
}

// Each section is drawn in two rounds, first its segments and then its labels, so that none of its
// own lines runs over its labels. The records are not const because the second round stores each
// label's box in its segment.
void DrawFieldFluxSections(FieldPass& field) {
    DrawingPass& pass = field.pass;
    vh::DeviceContext& dc = pass.Dc();
    const vh::ColorRef colour = field.Coloured(kBlue);
    const vh::LogFont font = LabelFont(field.measuring, g_resultSettings.fluxLabelSize);
    dc.SetTextColor(colour);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(0xFFFFFF);
    const vh::Pen dashed{PS_DASH, 1, colour};
    for (FluxSectionRecord& section : FieldOf(g_resultProblem).fluxSections) {
        if (section.number == 0) continue;
        for (const FluxSegment& s : section.segments) {
            const vh::Point a = field.toPage(s.ends[0], s.ends[1]);
            const vh::Point b = field.toPage(s.ends[2], s.ends[3]);
            if (!SegmentMeetsClip(pass, a, b)) continue;
            // Selected again for each segment, because the arrow head below replaces it with a
            // solid pen and brush.
            pass.UsePen(dashed);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            pass.UseSolid(colour, colour);
            vh::framework::DrawArrowHead(dc, a.x, a.y, b.x, b.y);
        }
        // Every label of a section shows the same total, for example 12.5 as 1.2500e+01. The
        // spaces at both ends belong to the text and so widen the extent measured for it.
        const std::string text = vh::Format("  %1.4e  ", static_cast<double>(section.totalFlux));
        const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
        for (FluxSegment& s : section.segments) {
            if (s.labelShown == 0) continue;
            const vh::Point a = field.toPage(s.ends[0], s.ends[1]);
            const vh::Point b = field.toPage(s.ends[2], s.ends[3]);
            const vh::Point at = field.toPage(s.labelAt[0], s.labelAt[1]);
            vh::Size extent;
            DrawSegmentLabel(dc, field.measuring, font, a, b, at, text, &extent);
            // The box is in world coordinates but comes from the text's size on the page, so it
            // changes with the scale and is worked out at each drawing. Labels are not tested
            // against the clip rectangle, so one out of view gets its box too; a segment whose
            // label is not shown keeps its old one.
            LabelWorldBox(at, SegmentEscapement(a, b), extent, field.pageFlag, s.labelBox);
        }
        dc.SetTextAlign(align);
    }
}

}  // namespace vh::contourcore
