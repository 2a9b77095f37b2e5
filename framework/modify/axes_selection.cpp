/*
 * Treats the drawing's axes as one object that can be hit, measured, moved, scaled and removed.
 * The ends and division counts live in g_axisSettings, and the lines and labels built from them
 * are graph objects on the drawing layer. Hit tests and extents read those objects, while changes
 * go to the settings and are followed by a rebuild. For a move or scale, the caller takes
 * CurrentAxesBox before changing the settings and hands it to TransformSelectedAxes afterwards.
 */
#include "framework/modify/axes_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "framework/app/view_flag_table.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/rounding.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"

namespace vh::framework {

namespace {

constexpr int kLineHitDistance = 10;  // logical units around a segment's box
constexpr int kRoundNearest = 1;
constexpr int kRoundUp = 2;
constexpr int kRoundDown = 3;

bool IsVertical(float angle) {
    // Whole turns and the sign drop out: 450 and -90 both give 90. The comparison is exact, so
    // 89.9 does not count as vertical.
    const double a = std::fabs(std::fmod(static_cast<double>(angle), 360.0));
    return a == 90 || a == 270;
}

// The world box of a label as the axes draw it: a vertical label reads upwards and ends at its anchor.
GraphBox LabelBox(const GraphText& t) {
    const GraphTextSize size = MeasureGraphText(t.text, t.height);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // GraphBox takes both x values first, then both y values. A vertical label 4 wide and 1 high
    // at (10, 20) covers x 10 to 11 and y 16 to 20.
    if (IsVertical(t.angle)) return GraphBox{t.x, t.x + h, t.y - w, t.y};
    return GraphBox{t.x, t.x + w, t.y, t.y + h};
}

bool LineHit(const GraphLine& line, vh::Point p) {
    const vh::Point a = WorldToPage(line.x1, line.y1, 1), b = WorldToPage(line.x2, line.y2, 1);
    // The test is against the segment's bounding box, not its distance: a horizontal line at page
    // y 100 is hit between 90 and 110, and a slanting one anywhere inside its box.
    return std::min(a.x, b.x) - kLineHitDistance < p.x && p.x < std::max(a.x, b.x) + kLineHitDistance &&
           std::min(a.y, b.y) - kLineHitDistance < p.y && p.y < std::max(a.y, b.y) + kLineHitDistance;
}

bool LabelHit(const GraphText& text, double x, double y) {
    const GraphBox box = LabelBox(text);
    return x >= box.xMin && x <= box.xMax && y >= box.yMin && y <= box.yMax;
}

const GraphObject* AxesObject(int number) {
    const GraphObject* object = FindGraphObject(number);
    // Hidden objects and those of other layers count as missing, so callers need to test only for
    // null.
    return object && object->visible && object->layer == kGraphLayerDrawing ? object : nullptr;
}

std::int32_t CountOf(double divisions) {
    // Written as a negation so that a NaN also lands here; lround then gets only values below the
    // 32-bit maximum.
    if (!(divisions < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(std::lround(divisions));
}

// One axis after a move or scale: its low end on a whole division of the size the axis had before, the
// high end following as the change asks, and after a scale the count of divisions the new length holds.
// An axis that had no length has no division to round to and keeps its ends.
void RoundAxis(double& low, double& high, double lowBefore, double highBefore, std::int32_t& count,
               int mode) {
    if (count <= 0) return;
    // The count still belongs to the axis before the change, so this is the old division: 0 to 10
    // in 5 divisions gives 2.
    const double step = (highBefore - lowBefore) / count;
    if (step == 0 || !std::isfinite(step)) return;
    double rounded = low;
    RoundToMultiple(rounded, step, kRoundNearest);
    if (mode == 1) {
        // After a move both ends round the same way, which keeps the length. With a step of 2, an
        // axis moved to 1.3 and 11.3 becomes 2 to 12, and one moved to 0.7 and 10.7 becomes 0 to
        // 10.
        if (rounded > low) RoundToMultiple(high, step, kRoundUp);
        if (rounded < low) RoundToMultiple(high, step, kRoundDown);
    } else if (mode == 2 && std::fabs(high - highBefore) > std::fabs(rounded - lowBefore)) {
        RoundToMultiple(high, step, kRoundDown);
    }
    // Stored only now, because the comparisons above need the unrounded low end.
    low = rounded;
    // The division keeps its size and the count changes: 0 to 14 with a step of 2 gives 7
    // divisions.
    if (mode == 2 && step > 0) count = CountOf(std::fabs(high - low) / step);
}

}  // namespace

AxesBox CurrentAxesBox() {
    const AxisSettings& a = g_axisSettings;
    return AxesBox{a.xMin, a.yMin, a.xMax, a.yMax};
}

bool AxesSelectable() {
    const AxisSettings& a = g_axisSettings;
    const ViewFlagTable& flags = ActiveViewFlags();
    if (!flags.Shown(flags.SharedObjects().axes) || !(a.leftAxis || a.rightAxis || a.topAxis || a.bottomAxis))
        return false;
    GraphBox box;
    // The box itself is not used; the call only tells whether the layer holds anything.
    return GraphLayerExtent(kGraphLayerDrawing, box);
}

int FindAxesAt(double x, double y) {
    // Lines are tested in page units, where the hit distance applies, and labels in world units
    // against their exact box.
    const vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    for (int n = g_graphObjects.count; n >= 1; --n) {
        const GraphObject* object = AxesObject(n);
        if (!object) continue;
        if (object->kind == kGraphLineSegments &&
            std::any_of(object->lines.begin(), object->lines.end(),
                        [&](const GraphLine& l) { return LineHit(l, p); }))
            return n;
        if (object->kind == kGraphTexts && std::any_of(object->texts.begin(), object->texts.end(),
                                                       [&](const GraphText& t) { return LabelHit(t, x, y); }))
            return n;
    }
    return -1;
}

bool GetAxesExtent(float box[4]) {
    GraphBox axes;
    if (!GraphLayerExtent(kGraphLayerDrawing, axes)) return false;
    // The box is only widened, so the caller must pass in a valid one; it stays untouched when
    // there are no axes.
    box[0] = std::min(box[0], axes.xMin);
    box[1] = std::min(box[1], axes.yMin);
    box[2] = std::max(box[2], axes.xMax);
    box[3] = std::max(box[3], axes.yMax);
    return true;
}

void ResetDrawingAxes() {
    ResetGraphObjects();
    InitGraphObjects();
    ResetAxisLabelCache();
    AxisSettings& a = g_axisSettings;
    // With all four axes off, AxesSelectable is false. The ends and division counts stay in the
    // settings.
    a.leftAxis = a.rightAxis = a.topAxis = a.bottomAxis = 0;
    g_modifySelection.axesSelected = 0;
}

void TransformSelectedAxes(int mode, const AxesBox& before) {
    AxisSettings& a = g_axisSettings;
    // An undo arrives with mode 0 and skips the rounding, so the restored ends are not shifted
    // again.
    if (mode == 1 || mode == 2) {
        RoundAxis(a.xMin, a.xMax, before.left, before.right, a.xIncrements, mode);
        RoundAxis(a.yMin, a.yMax, before.bottom, before.top, a.yIncrements, mode);
    }
    // Swapped only after the rounding, which pairs each end with its own earlier value; a
    // mirroring scale can leave the ends reversed.
    if (a.xMin > a.xMax) std::swap(a.xMin, a.xMax);
    if (a.yMin > a.yMax) std::swap(a.yMin, a.yMax);
    // Comes last, since the axes are built from the settings just corrected.
    BuildDrawingAxes();
}

}  // namespace vh::framework
