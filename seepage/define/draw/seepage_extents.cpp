#include "seepage/define/draw/seepage_extents.h"

#include <algorithm>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_extents.h"
#include "platform/base/format.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::framework;
using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kPoleMargin = 30;

bool Shown(int flag) {
    return g_viewFlags[flag] != 0;
}

// A page point's offset taken back to the world.
void TakePageOffset(float box[4], float x, float y, int dx, int dy) {
    const vh::Point page = WorldToPage(x, y, 1);
    double wx = 0, wy = 0;
    PageToWorld(page.x + dx, page.y + dy, &wx, &wy, 1);
    WidenExtents(box, wx, wy);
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
        if (onlyBoundaries && ScalarFields(node).boundaryType == 0) continue;
        WidenExtents(box, node.x, node.y);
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
            if (const NodeRecord* node = g_nodes.Find(element.nodes[c])) WidenExtents(box, node->x, node->y);
        }
    }
}

template <class Record>
void TakeSegments(float box[4], const std::vector<Record>& lines) {
    for (const Record& line : lines) {
        if (line.number == 0) continue;
        for (const LineSegment& s : line.segments) {
            WidenExtents(box, s.x1, s.y1);
            WidenExtents(box, s.x2, s.y2);
        }
    }
}

}  // namespace

void CollectSeepageObjectsExtents(float box[4]) {
    if (Shown(kViewPictures)) CollectPicturesExtents(box);
    if (Shown(kViewNodes) || Shown(kViewElements) || Shown(kViewMaterialColours) ||
        Shown(kViewBoundaryConditions))
        TakeNodes(box);
    if (Shown(kViewInfiniteElements) && g_infiniteElementCount > 0) TakeInfiniteElements(box);
    if (Shown(kViewFluxSections)) TakeSegments(box, g_fluxSections.Slots());
    if (Shown(kViewWaterTable)) TakeSegments(box, g_waterTableLines.Slots());
    if (Shown(kViewSketchObjects)) CollectSketchObjectsExtents(box);
    if (Shown(kViewAxes)) CollectAxesExtents(box);
}

}  // namespace vh::seepage
