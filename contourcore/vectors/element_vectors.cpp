/*
 * Draws a black arrow with a filled head at the centroid of each element that qualifies, its
 * length in proportion to the element's magnitude. DrawElementVectorArrows runs the loop: it
 * filters by the caller's material test, maps the centroid to the page, drops arrows outside the
 * clip and hands the rest to DrawVectorArrow. The thermal drawing and the product's default hook
 * both go through this loop, with ModelledAndShown as the test.
 */
#include "contourcore/vectors/element_vectors.h"

#include <cmath>

#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/view/drawing_pass.h"

using vh::framework::kBlack;

namespace vh::contourcore {

namespace {

bool ModelledAndShown(const ResultMaterial& material) {
    return material.model != 0 && material.hidden == 0;
}

}  // namespace

// The shaft starts `offset` units from `at` along the arrow's own direction and runs on for
// `length` units to the tip.
void DrawVectorArrow(vh::DeviceContext& dc, vh::Point at, double degrees, int length, int offset) {
    const vh::Point tail = vh::framework::PolarOffset(at.x, at.y, degrees, offset);
    const vh::Point tip = vh::framework::PolarOffset(tail.x, tail.y, degrees, length);
    dc.MoveTo(tail.x, tail.y);
    dc.LineTo(tip.x, tip.y);
    // The direction from the tip back to the tail, brought down to at most one turn for angles up
    // to 540: 270 gives 450, then 90.
    double back = degrees + 180.0;
    if (back > 360.0) back -= 360.0;
    // The head's two sides lie 15 degrees either side of the shaft and are a third of its length:
    // 10 units for an arrow of 30. Below 3 units the integer division gives 0 and the head shrinks
    // to the tip.
    const vh::Point head[3] = {tip, vh::framework::PolarOffset(tip.x, tip.y, back + 15.0, length / 3),
                               vh::framework::PolarOffset(tip.x, tip.y, back - 15.0, length / 3)};
    dc.Polygon(head, 3);
}

void DrawElementVectorArrows(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                             VectorMaterialTest drawsVectors) {
    const ResultProblem& p = g_resultProblem;
    const VectorSettings& v = g_resultSettings.vectors;
    // Written as a negation so that a magnitude that is not a number also ends the drawing here.
    if (!IsResultViewShown(kResultViewVectors) || p.vectorsAvailable == 0 || !(v.maxMagnitude > 0)) return;
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_SOLID, 1, kBlack});
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_SOLID, kBlack, HS_HORIZONTAL, {}});
    const int largest = LargestArrowPageLength(vh::framework::g_zoom, v.maxArrowLength, v.lengthUnit);
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    for (std::size_t slot = 0; slot < p.elements.size(); ++slot) {
        const ResultElement& e = p.elements[slot];
        // Material numbers count from 1, with 0 for none; a number past the table is skipped
        // before it is used as an index.
        if (e.number == 0 || e.material == 0 || e.material > p.materials.size()) continue;
        const ResultMaterial& material = p.materials[e.material - 1u];
        if (material.number == 0 || !drawsVectors(material)) continue;
        float x = 0, y = 0;
        if (!GetResultElementCentroid(static_cast<int>(slot) + 1, x, y)) continue;
        const vh::Point c = toPage(x, y);
        // With a largest length of 200, a magnitude of 3 against a maximum of 12 gives 50 units.
        const int o = ArrowPageLength(largest, e.vectorMagnitude, v.maxMagnitude);
        // The arrow starts at the centroid, so at any angle it stays within this square. The sums
        // are made in long long because a centre near the int limit plus or minus the length would
        // overflow. The test expects a clip rectangle whose top is its smaller y.
        const long long left = static_cast<long long>(c.x) - o, right = static_cast<long long>(c.x) + o;
        const long long bottom = static_cast<long long>(c.y) - o, top = static_cast<long long>(c.y) + o;
        if (right < clip.left || left > clip.right || top < clip.top || bottom > clip.bottom) continue;
        DrawVectorArrow(dc, c, e.vectorAngle, o, 0);
    }
    // The caller's brush and pen go back into the context; the early return above comes before
    // either was replaced.
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

void DrawThermalVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    DrawElementVectorArrows(dc, clip, pageFlag, ModelledAndShown);
}

// The product's hook has its default here, beside the drawing it names.
void FieldResultProductTraits::DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    DrawThermalVectors(dc, clip, pageFlag);
}

}  // namespace vh::contourcore
