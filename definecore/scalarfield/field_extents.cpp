/*
 * Widens a box of world extents to cover things whose size is fixed on the page. An offset in page
 * units has no fixed world size, so TakePageOffset converts the point to the page, shifts it there
 * and converts back. The node table is shared: it gives the widest number to measure and the
 * corners of infinite elements.
 */
#include "definecore/scalarfield/field_extents.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_extents.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::definecore {

void TakePageOffset(float box[4], float x, float y, int dx, int dy) {
    const vh::Point page = WorldToPage(x, y, 1);
    double wx = 0, wy = 0;
    PageToWorld(page.x + dx, page.y + dy, &wx, &wy, 1);
    WidenExtents(box, wx, wy);
}

vh::Size NodeNumberExtent() {
    vh::LogFont font = g_textFont;
    // Font sizes are in points, 72 to the inch: a size of 9 gives 0.125 inch.
    const float inches = g_fontSizes[kNodeNumberFontSize] / 72.0f;
    const vh::Size height = PageLengthToLogical(kUnitsInches, inches, inches);
    font.height = height.cy;
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    const auto dc = ViewConversionDc(true);
    dc->SelectFont(font);
    return dc->GetTextExtent(vh::Format("%d", g_nodes.Count()));
}

void TakeInfiniteElementExtents(float box[4], float poleX, float poleY, bool corners) {
    // Two opposite corners are enough to take in the whole square around the pole, 60 page units a
    // side.
    TakePageOffset(box, poleX, poleY, -kPoleExtentMargin, -kPoleExtentMargin);
    TakePageOffset(box, poleX, poleY, kPoleExtentMargin, kPoleExtentMargin);
    if (!corners) return;
    for (const ElementRecord& element : g_elements.Slots()) {
        if (element.number == 0 || (element.xInfinity == 0 && element.yInfinity == 0)) continue;
        for (int c = 0; c < 4; ++c) {
            // A corner whose node cannot be found is passed over, leaving the box as it was.
            if (const NodeRecord* node = g_nodes.Find(element.nodes[c])) WidenExtents(box, node->x, node->y);
        }
    }
}

}  // namespace vh::definecore
