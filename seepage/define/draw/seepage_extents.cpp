#include "seepage/define/draw/seepage_extents.h"

#include <algorithm>

#include "definecore/app/view_flags.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "platform/base/format.h"
#include "seepage/problem/seepage_settings.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kPoleMargin = 30;

bool Shown(int flag) {
    return g_viewFlags[flag] != 0;
}

void Take(float box[4], double x, double y) {
    box[0] = std::min(box[0], static_cast<float>(x));
    box[1] = std::min(box[1], static_cast<float>(y));
    box[2] = std::max(box[2], static_cast<float>(x));
    box[3] = std::max(box[3], static_cast<float>(y));
}

// A page point's offset taken back to the world.
void TakePageOffset(float box[4], float x, float y, int dx, int dy) {
    const vh::Point page = WorldToPage(x, y, 1);
    double wx = 0, wy = 0;
    PageToWorld(page.x + dx, page.y + dy, &wx, &wy, 1);
    Take(box, wx, wy);
}

// The extent of the highest node slot's number in the node-number font.
vh::Size NodeNumberExtent() {
    vh::LogFont font = vh::definecore::g_textFont;
    const float inches = vh::definecore::g_fontSizes[vh::definecore::kNodeNumberFontSize] / 72.0f;
    const vh::Size height = PageLengthToLogical(kUnitsInches, inches, inches);
    font.height = height.cy;
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    const auto dc = ViewConversionDc(true);
    dc->SelectFont(font);
    return dc->GetTextExtent(vh::Format("%d", g_nodes.Count()));
}

void TakeNodes(float box[4]) {
    const bool onlyBoundaries = !Shown(kViewNodes) && !Shown(kViewElements) && !Shown(kViewMaterialColours);
    const bool numbers = Shown(kViewNodeNumbers);
    const int step = std::max(1, g_viewFlags[kViewNodeNumberStep]);
    const vh::Size text = numbers ? NodeNumberExtent() : vh::Size{};
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0) continue;
        if (onlyBoundaries && node.boundaryType == 0) continue;
        Take(box, node.x, node.y);
        if (numbers && node.number % step == 0) TakePageOffset(box, node.x, node.y, text.cx, text.cy);
    }
}

void TakeInfiniteElements(float box[4]) {
    TakePageOffset(box, g_pole.x, g_pole.y, -kPoleMargin, -kPoleMargin);
    TakePageOffset(box, g_pole.x, g_pole.y, kPoleMargin, kPoleMargin);
    if (Shown(kViewNodes) || Shown(kViewElements) || Shown(kViewMaterialColours)) return;
    for (const ElementRecord& element : g_elements.Slots()) {
        if (element.number == 0 || (element.xInfinity == 0 && element.yInfinity == 0)) continue;
        for (int c = 0; c < 4; ++c) {
            if (const NodeRecord* node = g_nodes.Find(element.nodes[c])) Take(box, node->x, node->y);
        }
    }
}

template <class Record>
void TakeSegments(float box[4], const std::vector<Record>& lines) {
    for (const Record& line : lines) {
        if (line.number == 0) continue;
        for (const LineSegment& s : line.segments) {
            Take(box, s.x1, s.y1);
            Take(box, s.x2, s.y2);
        }
    }
}

// Both corners of every picture; the marker of the drawing has none.
void TakePictures(float box[4]) {
    for (const vh::definecore::PictureObject& picture : vh::definecore::g_pictures) {
        if (picture.IsMarker()) continue;
        Take(box, picture.x1, picture.y1);
        Take(box, picture.x2, picture.y2);
    }
}

void TakeWorldBox(float box[4], const float world[4]) {
    Take(box, world[0], world[1]);
    Take(box, world[2], world[3]);
}

// Texts by their measured boxes, lines by their ends, circles and arcs by their boxes.
void TakeSketchObjects(float box[4]) {
    using namespace vh::definecore;
    float world[4];
    for (int n = 1; n <= g_textLabels.Count(); ++n) {
        if (g_textLabels.Slot(n).number == 0) continue;
        GetTextLabelRect(n, kSketchWorldRect, world, nullptr);
        TakeWorldBox(box, world);
    }
    for (const SketchLine& line : g_sketchLines.Slots()) {
        if (line.number == 0) continue;
        Take(box, line.x1, line.y1);
        Take(box, line.x2, line.y2);
    }
    for (int n = 1; n <= g_sketchCircles.Count(); ++n) {
        if (g_sketchCircles.Slot(n).number == 0) continue;
        GetCircleRect(n, kSketchWorldRect, nullptr, world);
        TakeWorldBox(box, world);
    }
    for (int n = 1; n <= g_sketchArcs.Count(); ++n) {
        if (g_sketchArcs.Slot(n).number == 0) continue;
        GetArcRect(n, kSketchWorldRect, nullptr, world);
        TakeWorldBox(box, world);
    }
}

void TakeAxes(float box[4]) {
    vh::framework::GraphBox axes;
    if (!vh::framework::GraphLayerExtent(vh::framework::kGraphLayerDrawing, axes)) return;
    Take(box, axes.xMin, axes.yMin);
    Take(box, axes.xMax, axes.yMax);
}

}  // namespace

void CollectSeepageObjectsExtents(float box[4]) {
    if (Shown(kViewPictures)) TakePictures(box);
    if (Shown(kViewNodes) || Shown(kViewElements) || Shown(kViewMaterialColours) ||
        Shown(kViewBoundaryConditions))
        TakeNodes(box);
    if (Shown(kViewInfiniteElements) && g_infiniteElementCount > 0) TakeInfiniteElements(box);
    if (Shown(kViewFluxSections)) TakeSegments(box, g_fluxSections.Slots());
    if (Shown(kViewWaterTable)) TakeSegments(box, g_waterTableLines.Slots());
    if (Shown(kViewSketchObjects)) TakeSketchObjects(box);
    if (Shown(kViewAxes)) TakeAxes(box);
}

}  // namespace vh::seepage
