#pragma once
// The layers of a field product's mesh drawing that every such product draws alike: elements with their
// material fills, infinite-element hatching, outlines and numbers; element sides with their unit-flux
// boundaries and the far sides of infinite elements; the outline of the region Draw Multiple Elements is
// picking; and dashed polylines such as flux sections. Each is drawn over the ones before it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definecore/problem/records.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/view/drawing_pass.h"

namespace vh::definecore {

struct ElementLayerStyle {
    bool colours = false;
    bool infinite = false;
    bool outlines = false;
    bool numbers = false;
    int numberStep = 1;
    // The fill of an element's material (the product's colour, or its grey for a material that takes no
    // part in the analysis).
    std::function<vh::ColorRef(const ElementRecord&)> fill;
    // What a product draws over the fill and under the hatching of infinite elements (the stress
    // program's body load); none draws nothing.
    std::function<void(vh::framework::DrawingPass&, const ElementRecord&, const std::vector<vh::Point>&)>
        overlay;
    // With `numbers`, the text at the element's centre in place of its number (the stress program's fill
    // and excavation steps); none gives the number.
    std::function<std::string(const ElementRecord&)> label;
};

void DrawElementLayer(vh::framework::DrawingPass& pass, const ElementLayerStyle& style);

// The style the drawing's view flags give (flag n in flags[n], numbered as field_view_flags.h numbers
// them), with the product's fill.
ElementLayerStyle FieldElementLayerStyle(const std::int32_t* flags,
                                         std::function<vh::ColorRef(const ElementRecord&)> fill);
// Sides carrying a unit flux (with `boundaries`) as thick dark green lines; with `infinite` the far sides
// of infinite elements dashed.
void DrawSideLayer(vh::framework::DrawingPass& pass, bool boundaries, bool infinite);
void DrawRegionOutline(vh::framework::DrawingPass& pass);

// The sketched axes whose boxes meet the world extents of the clip rectangle.
void DrawAxesLayer(vh::framework::DrawingPass& pass);

inline bool SegmentShown(const vh::framework::DrawingPass& pass, vh::Point a, vh::Point b) {
    if (pass.InsideClip(a) || pass.InsideClip(b)) return true;
    return pass.BoxMeetsClip(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Every shown segment of the lines as a dashed blue line, with an arrow head at its end when asked.
template <class Record>
void DrawDashedLines(vh::framework::DrawingPass& pass, const std::vector<Record>& lines, bool arrowHeads) {
    const vh::ColorRef colour = pass.Coloured(vh::framework::kBlue);
    const vh::Pen dashed{PS_DASH, 1, colour};
    vh::DeviceContext& dc = pass.Dc();
    for (const Record& line : lines) {
        if (line.number == 0) continue;
        for (const LineSegment& s : line.segments) {
            const vh::Point a = vh::framework::WorldToPage(s.x1, s.y1, pass.ViewForm());
            const vh::Point b = vh::framework::WorldToPage(s.x2, s.y2, pass.ViewForm());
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

}  // namespace vh::definecore
