/*
 * Widens a caller's box over each kind of object whose view flag is on. The box is never reset
 * here, so its starting values come from the caller. Nodes are read from g_nodes, and flux
 * sections and water table lines from their own tables; the remaining objects are left to shared
 * collectors working on the same box.
 */
#include "seepage/define/draw/seepage_extents.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_extents.h"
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

bool Shown(int flag) {
    return g_viewFlags[flag] != 0;
}

// A slot with number 0 holds no node and is skipped, as in TakeSegments.
void TakeNodes(float box[4]) {
    // True when boundary conditions alone brought us here: nodes of boundary type 0 then have
    // nothing on show and must not widen the box.
    const bool onlyBoundaries = !Shown(kViewNodes) && !Shown(kViewElements) && !Shown(kViewMaterialColours);
    const bool numbers = Shown(kViewNodeNumbers);
    // At least 1, because the step is a divisor below; a step of 5 makes room for the numbers of
    // nodes 5, 10, 15.
    const int step = std::max(1, g_viewFlags[kViewNodeNumberStep]);
    const vh::Size text = numbers ? NodeNumberExtent() : vh::Size{};
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number == 0) continue;
        if (onlyBoundaries && ScalarFields(node).boundaryType == 0) continue;
        WidenExtents(box, node.x, node.y);
        if (numbers && node.number % step == 0) TakePageOffset(box, node.x, node.y, text.cx, text.cy);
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
    // The last argument is true when TakeNodes has not taken every node, the same test as its
    // onlyBoundaries.
    if (Shown(kViewInfiniteElements) && g_infiniteElementCount > 0)
        TakeInfiniteElementExtents(
            box, g_pole.x, g_pole.y,
            !Shown(kViewNodes) && !Shown(kViewElements) && !Shown(kViewMaterialColours));
    if (Shown(kViewFluxSections)) TakeSegments(box, g_fluxSections.Slots());
    if (Shown(kViewWaterTable)) TakeSegments(box, g_waterTableLines.Slots());
    if (Shown(kViewSketchObjects)) CollectSketchObjectsExtents(box);
    if (Shown(kViewAxes)) CollectAxesExtents(box);
}

}  // namespace vh::seepage
