/*
 * Answers whether the result drawing has anything to show and measures the world rectangle around
 * it. Both questions consult the view flags, ask the field layer and the active product about
 * their own objects, and read the contours straight from g_contours. Measuring starts from an
 * inverted box that the shown objects widen; GetResultObjectsExtents then adds the axes and the
 * margin.
 */
#include "contourcore/extents/result_extents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_extents.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Minimum above maximum makes an inverted box, so the first point measured can set all four sides,
// and an untouched minimum tells later that nothing was measured.
constexpr float kNothingMin = 1e30f;
constexpr float kNothingMax = -1e30f;
constexpr int kObjectsMargin = 20;  // page units

bool Shown(ResultViewFlag flag) {
    return IsResultViewShown(flag);
}

// The list holds one set per level and a level may produce no segment, so a non-empty list alone
// does not prove that there is a line to measure.
bool AnyLines(const std::vector<ContourLineSet>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const ContourLineSet& s) { return !s.empty(); });
}

// The nodes, elements, flux sections, flow paths and element vectors are the field layer's.
ResultFieldLayer* FieldLayer() {
    return ActiveResultProductTraits().FieldLayer();
}

bool AnySketchObject() {
    return g_textLabels.Count() > 0 || g_sketchLines.Count() > 0 || g_sketchCircles.Count() > 0 ||
           g_sketchArcs.Count() > 0;
}

void WidenByLines(float box[4], const std::vector<ContourLineSet>& lines) {
    for (const ContourLineSet& set : lines)
        for (const ContourSegment& s : set) {
            WidenExtents(box, s.x1, s.y1);
            WidenExtents(box, s.x2, s.y2);
        }
}

}  // namespace

bool AnyVisibleResultObjects() {
    ResultFieldLayer* layer = FieldLayer();
    return (layer && layer->AnyVisibleFieldObjects()) ||
           (Shown(kResultViewContourLines) && !g_contours.lines.empty()) ||
           (Shown(kResultViewContourShading) && !g_contours.bands.empty()) ||
           (Shown(kResultViewFreezeThawLine) && !g_contours.timeLines.empty()) ||
           (Shown(kResultViewSketchObjects) && AnySketchObject()) ||
           (Shown(kResultViewAxes) && g_graphObjects.count > 0) ||
           (Shown(kResultViewPictures) && g_pictures.size() > 1) ||
           ActiveResultProductTraits().AnyVisibleProductObjects();
}

void CollectResultObjectsExtents(float box[4]) {
    if (ResultFieldLayer* layer = FieldLayer()) layer->WidenByFieldObjects(box);
    // The freeze-thaw lines are measured only when the contour lines are hidden or hold no
    // segment; the two never widen the box together.
    if (Shown(kResultViewContourLines) && AnyLines(g_contours.lines)) {
        WidenByLines(box, g_contours.lines);
    } else if (Shown(kResultViewFreezeThawLine)) {
        WidenByLines(box, g_contours.timeLines);
    }
    ActiveResultProductTraits().CollectProductObjectsExtents(box);
    if (Shown(kResultViewSketchObjects)) CollectSketchObjectsExtents(box);
}

int GetResultObjectsExtents(float rect[4]) {
    float box[4] = {kNothingMin, kNothingMin, kNothingMax, kNothingMax};
    CollectResultObjectsExtents(box);
    // Copied before the axes join the box, because the margin is applied to this copy alone.
    const float objects[4] = {box[0], box[1], box[2], box[3]};
    if (Shown(kResultViewAxes) && g_graphObjects.count > 0) CollectAxesExtents(box);
    // On 0 nothing has been written to rect, so the caller must test the result before using it.
    if (box[0] == kNothingMin && box[1] == kNothingMin) return 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    PageToWorld(0, 0, &ax, &ay, 1);
    PageToWorld(kObjectsMargin, kObjectsMargin, &bx, &by, 1);
    // Only the distance between the two page points counts, so the page origin cancels out; the
    // absolute value keeps the margin positive where a world axis runs against the page.
    const auto mx = static_cast<float>(std::abs(bx - ax));
    const auto my = static_cast<float>(std::abs(by - ay));
    // Objects starting at x = 0 with mx = 2 give -2 when the axes start at -1, but -5 when the
    // axes start at -5. With axes alone the copy still holds 1e30, so the axes' own limit wins.
    rect[0] = std::min(box[0], objects[0] - mx);
    rect[1] = std::min(box[1], objects[1] - my);
    rect[2] = std::max(box[2], objects[2] + mx);
    rect[3] = std::max(box[3], objects[3] + my);
    return 1;
}

}  // namespace vh::contourcore
