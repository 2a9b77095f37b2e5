/*
 * Builds the sketched axes from g_axisSettings as graph objects and draws their layer on request.
 * A build resets the objects, measures the text in world units, fills one specification for each
 * side and hands all four to DrawAxesFrame, then invalidates the view. Drawing does not read the
 * axis settings, so a change to them shows only after another build.
 */
#include "framework/axes/drawing_axes.h"

#include <cmath>

#include "framework/axes/axis_settings.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

constexpr double kTitleHeightFactor = 1.5;
constexpr double kSideAxisSpacing = 40;

// Counts beyond what a sketch can hold draw no axis rather than an unbounded one.
int UsableCount(int count, int on) {
    return on && count > 0 && count <= kMaxSketchAxisIncrements ? count : 0;
}

AxisSpec BaseSpec(int side, double textHeight) {
    AxisSpec s;
    s.side = side;
    s.tickMode = kTicksByCount;
    s.direction = 1;
    s.increment = 0;
    s.layer = kGraphLayerDrawing;
    s.placement = kPlacementOutside;
    s.numberHeight = textHeight;
    s.titleHeight = kTitleHeightFactor * textHeight;
    return s;
}

void SetRanges(AxisSpec& s, double min, double max, bool numbers) {
    s.min = min;
    s.max = max;
    s.tickStart = min;
    s.tickEnd = max;
    s.numberStart = min;
    // Without numbers their range shrinks to the single point min, while the ticks still span the
    // whole axis.
    s.numberEnd = numbers ? max : min;
}

}  // namespace

void BuildDrawingAxes() {
    ResetGraphObjects();
    InitGraphObjects();
    ResetAxisLabelCache();
    SetGraphTextFont(g_textFont);
    // One text height in world units: the axes' point size on paper.
    const double inches = g_fontSizes[kAxisFontSize] / 72.0;
    // A point is 1/72 inch, so a 9 point font gives 0.125 inch in both directions.
    const vh::Size logical =
        PageLengthToLogical(kPageUnitsInches, static_cast<float>(inches), static_cast<float>(inches));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Mapping the page origin and a point one text size away, then taking the difference, cancels
    // the origin's own offset. The height and width differ where x and y have different scales, so
    // both are kept.
    PageToWorld(0, 0, &x0, &y0, 1);
    PageToWorld(logical.cx, logical.cy, &x1, &y1, 1);
    const double dx = std::fabs(x1 - x0), dy = std::fabs(y1 - y0);
    // With no measurable text size no axes are built, but the view is still invalidated below,
    // since the old objects have been reset.
    if (dx > 0 && dy > 0) {
        const AxisSettings& a = g_axisSettings;
        const int yCount = a.yIncrements, xCount = a.xIncrements;
        AxisSpec left = BaseSpec(kAxisLeft, dy), right = BaseSpec(kAxisRight, dy);
        AxisSpec top = BaseSpec(kAxisTop, dy), bottom = BaseSpec(kAxisBottom, dy);
        left.title = a.yTitle;
        bottom.title = a.xTitle;
        left.spacing = right.spacing = kSideAxisSpacing;
        // A tick count of 0 stands for an axis that is switched off or has no usable count; its
        // specification is still passed on, as DrawAxesFrame takes all four.
        left.tickCount = UsableCount(yCount, a.leftAxis);
        right.tickCount = UsableCount(yCount, a.rightAxis);
        top.tickCount = UsableCount(xCount, a.topAxis);
        bottom.tickCount = UsableCount(xCount, a.bottomAxis);
        const bool yNumbers = a.axisNumbers && yCount != 0, xNumbers = a.axisNumbers != 0;
        SetRanges(left, a.yMin, a.yMax, yNumbers);
        SetRanges(right, a.yMin, a.yMax, yNumbers);
        SetRanges(top, a.xMin, a.xMax, xNumbers);
        SetRanges(bottom, a.xMin, a.xMax, xNumbers);
        DrawAxesFrame(a.xMin, a.yMin, a.xMax, a.yMax, left, right, top, bottom, dy, dx);
    }
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

void DrawDrawingAxes(vh::DeviceContext& dc, const GraphBox& clip, int colourMode, int viewForm) {
    InitGraphObjects();
    SetGraphTextFont(g_textFont);
    DrawGraphObjects(dc, kGraphLayerDrawing, clip, 0, colourMode, viewForm);
}

}  // namespace vh::framework
