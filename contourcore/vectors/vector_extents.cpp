/*
 * Adds the space taken by the element arrows to a box in world coordinates. Arrow lengths exist
 * only in page units, so each centroid is mapped to the page, extended there and mapped back.
 * WidenByElementVectors does not itself ask whether vectors are shown; ElementVectorsDrawn answers
 * that.
 */
#include "contourcore/vectors/vector_extents.h"

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/page/page_state.h"
#include "framework/sketch/sketch_extents.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

void WidenByPage(float box[4], vh::Point page) {
    double x = 0, y = 0;
    PageToWorld(page.x, page.y, &x, &y, 1);
    WidenExtents(box, x, y);
}

}  // namespace

bool ElementVectorsDrawn() {
    const ResultProblem& p = g_resultProblem;
    return IsResultViewShown(kResultViewVectors) && p.vectorsAvailable &&
           g_resultSettings.vectors.maxMagnitude > 0 && !p.elements.empty();
}

void WidenByElementVectors(float box[4]) {
    const VectorSettings& v = g_resultSettings.vectors;
    const int largest = LargestArrowPageLength(g_zoom, v.maxArrowLength, v.lengthUnit);
    for (const ResultElement& e : g_resultProblem.elements) {
        if (e.number == 0) continue;
        const ResultMaterial* m = ElementMaterial(e, g_resultProblem.materials);
        if (!m || m->model == 0 || m->hidden) continue;
        float cx = 0, cy = 0;
        if (!GetResultElementCentroid(e.number, cx, cy)) continue;
        // The whole arrow length is taken on every side, since the arrow may point any way from
        // the centroid: 50 units about page point (300, 200) gives the corners (250, 150) and
        // (350, 250).
        const int half = ArrowPageLength(largest, e.vectorMagnitude, v.maxMagnitude);
        const vh::Point c = WorldToPage(cx, cy, 1);
        WidenByPage(box, vh::Point{c.x - half, c.y - half});
        WidenByPage(box, vh::Point{c.x + half, c.y + half});
    }
}

}  // namespace vh::contourcore
