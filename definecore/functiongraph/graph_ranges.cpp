/*
 * Works out the graph's axis ranges from the function's points and builds the axes' graph objects
 * from them. Extents are gathered first, then opened if empty and rounded to nice increments, and
 * the results are stored in g_functionGraph. The client size is stored there too before the axes
 * are built, since building reads ranges and size from that state. The size used is remembered,
 * which lets a later check tell whether the axes need building again.
 */
#include "definecore/functiongraph/graph_ranges.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "definecore/functiongraph/graph_coordinates.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/graph/nice_axis_increment.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMinIncrements = 2;
constexpr int kMaxIncrements = 9;
constexpr double kTextUnit = 1440 * 0.015;  // 21.6 plot thousandths
constexpr double kTitleHeight = 2 * kTextUnit;
constexpr double kNumberHeight = 1.5 * kTextUnit;
constexpr int kAxisFont = 3;
constexpr double kSideAxisSpacing = 40;
// Used as both start and end of the numbers on the top and right axes, far outside ordinary
// ranges, so those sides carry ticks without numbers.
constexpr double kNoNumbers = 1e30;

// A range of one value is opened around it: a tenth of the value each way, or 1 around 0.
void OpenEmptyRange(double& min, double& max) {
    // For example 50 opens to 45 .. 55 and -50 to -55 .. -45; fabs keeps the widening outward for
    // negative values.
    if (min != max) return;
    if (min != 0) {
        min -= std::fabs(min * 0.1);
        max += std::fabs(max * 0.1);
    } else {
        min = -1;
        max = 1;
    }
}

// A logarithmic axis steps by whole decades of its log10 values.
GraphAxisRange RoundedRange(double min, double max, bool logarithmic) {
    // Opening comes before the rounding, so the fallback below also starts from the opened range
    // and not from a single value.
    OpenEmptyRange(min, max);
    GraphAxisRange r;
    double low = min, high = max, increment = 0;
    int count = 0;
    if (NiceAxisIncrement(&count, kMinIncrements, kMaxIncrements, min, max, &low, &high, &increment,
                          logarithmic ? 1 : 0) != 1) {
        // Values no increment fits (beyond the float range, say): the range as it is, without divisions.
        low = min;
        high = max;
        increment = 0;
        count = 0;
    }
    // Two versions of each end are kept: the float one maps points, the double one feeds the axis
    // numbers and ticks.
    r.min = ToFloatRange(low);
    r.max = ToFloatRange(high);
    r.exactMin = low;
    r.exactMax = high;
    r.increment = increment;
    r.count = count;
    return r;
}

AxisSpec GraphAxisSpec(int side, const GraphAxisRange& range, bool numbers) {
    AxisSpec s;
    s.side = side;
    s.titleHeight = kTitleHeight;
    s.titleFont = kAxisFont;
    s.min = range.exactMin;
    s.max = range.exactMax;
    s.tickMode = kTicksByCount;
    // Ticks follow the count from the rounding, so a count of 0 asks for no divisions.
    s.tickCount = range.count;
    s.direction = 0;
    s.increment = 0;
    s.placement = kPlacementOutside;
    s.numberHeight = kNumberHeight;
    s.numberFont = kAxisFont;
    s.grid = 0;
    s.layer = kGraphLayerPlotWindow;
    s.tickStart = range.exactMin;
    s.tickEnd = range.exactMax;
    s.numberStart = numbers ? range.exactMin : kNoNumbers;
    s.numberEnd = numbers ? range.exactMax : kNoNumbers;
    return s;
}

std::string Caption(int id) {
    return id > 0 ? vh::LoadResString(id) : std::string();
}

}  // namespace

bool GetGraphPointExtents(GraphExtents& extents) {
    FunctionGraphHost* host = g_functionGraph.host;
    // On this path the caller's extents stay untouched, which ComputeGraphRanges relies on to
    // recognize a function without points.
    if (!host || host->Points().empty()) return false;
    const auto& points = host->Points();
    // Starting from the first point avoids artificial limits that would have to be told apart from
    // real values.
    extents = GraphExtents{points[0].x, points[0].x, points[0].y, points[0].y};
    auto take = [](double v, double& min, double& max) {
        min = std::min(min, v);
        max = std::max(max, v);
    };
    for (const numerics::FunctionPoint& p : points) {
        take(p.x, extents.xMin, extents.xMax);
        take(p.y, extents.yMin, extents.yMax);
    }
    // Only y is taken from the smoothed copy, so it can heighten the range but never widen x.
    for (const numerics::FunctionPoint& p : host->SmoothedPoints()) take(p.y, extents.yMin, extents.yMax);
    return true;
}

void ComputeGraphRanges(const GraphExtents* extents) {
    FunctionGraphState& g = g_functionGraph;
    // Each minimum starts above its maximum as a mark for "nothing found"; if no extents replace
    // it, both ranges collapse to 0 and are opened to -1 .. 1.
    GraphExtents e{1e308, -1e308, 1e308, -1e308};
    if (extents)
        e = *extents;
    else
        GetGraphPointExtents(e);
    if (e.xMin > e.xMax) e.xMin = e.xMax = 0;  // no points: an empty range, opened like any other
    if (e.yMin > e.yMax) e.yMin = e.yMax = 0;
    g.x = RoundedRange(e.xMin, e.xMax, g.setup.xAxisKind == kGraphAxisLogarithmic);
    g.y = RoundedRange(e.yMin, e.yMax, g.setup.yAxisKind == kGraphAxisLogarithmic);
    // The size must be stored before BuildGraphAxes, which lays out the surface with it.
    const vh::Size client = MeasureGraphClientSize();
    g.width = client.cx;
    g.height = client.cy;
    BuildGraphAxes();
}

void BuildGraphAxes() {
    FunctionGraphState& g = g_functionGraph;
    // The scope has to live until DrawAxesFrame has returned, because the axes are built through
    // the graph's surface.
    GraphSurfaceScope surface(g.width, g.height);
    AxisSpec bottom = GraphAxisSpec(kAxisBottom, g.x, true);
    AxisSpec left = GraphAxisSpec(kAxisLeft, g.y, true);
    AxisSpec top = GraphAxisSpec(kAxisTop, g.x, false);
    AxisSpec right = GraphAxisSpec(kAxisRight, g.y, false);
    bottom.title = Caption(g.setup.xCaptionId);
    left.title = Caption(g.setup.yCaptionId);
    // Lines across the plot where x = 0 and y = 0 lie inside the ranges.
    left.zeroLine = 1;
    top.zeroLine = 1;
    left.spacing = right.spacing = kSideAxisSpacing;
    DrawAxesFrame(kPlotFrameLow, kPlotFrameLow, kPlotFrameHigh, kPlotFrameHigh, left, right, top, bottom,
                  kTextUnit, kTextUnit);
    // GraphAxesCurrent compares these with the current size, so a resize makes the axes stale.
    g.axesWidth = g.width;
    g.axesHeight = g.height;
}

// Ranges are not compared here: ComputeGraphRanges rebuilds the axes whenever it sets them, and
// code that changes g.x or g.y elsewhere must call BuildGraphAxes itself.
bool GraphAxesCurrent() {
    const FunctionGraphState& g = g_functionGraph;
    if (g.axesWidth != g.width || g.axesHeight != g.height) return false;
    // Something else that rebuilds every graph object (the drawing's own axes) takes the graph's along.
    const AxisObjects& bottom = g_axisLabelCache.sides[kGraphLayerPlotWindow][3];
    // With a count of 0 a missing bottom axis group is accepted, otherwise the axes would count as
    // stale forever.
    return g.x.count == 0 || FindGraphObject(bottom.group) != nullptr;
}

}  // namespace vh::definecore
