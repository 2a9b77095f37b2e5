/*
 * Paints the function graph from g_functionGraph and its host onto a device context that already
 * works in page units. GraphDrawingFor first turns the device's resolution and colours into sizes
 * and a pen choice, and DrawFunctionGraph then paints in layers: grid, axes, point markers, end
 * arrows, curve and finally the inverted selection markers. Positions come from the coordinate
 * functions with the size held in the GraphDrawing, so the same code fits a target of another
 * size. The axis ranges and end marker kinds still come from the shared state.
 */
#include "definecore/functiongraph/graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "definecore/functiongraph/graph_coordinates.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "framework/graph/graph_objects.h"
#include "framework/palette/palette.h"
#include "numerics/function_spline.h"

using vh::numerics::FunctionPoint;

namespace vh::definecore {

namespace {

constexpr double kMarkerInches = 0.05511811023622047;       // 1.4 mm
constexpr double kSmallMarkerInches = 0.04724409448818897;  // 1.2 mm
constexpr int kSmallestMarkerPixels = 4;
constexpr int kMaxPiecesPerInterval = 20;
constexpr int kPixelsPerPiece = 3;
// The logarithms of 2 to 10, added to the logarithm of a decade's start.
constexpr double kLogDecadeGrid[] = {0.30102999566398120, 0.47712125471966244, 0.60205999132796240,
                                     0.69897000433601886, 0.77815125038364363, 0.84509804001425681,
                                     0.90308998699194354, 0.95424250943932487, 1.0};

// Drawing pens and brushes (Part of the palette's table) for each kind of line.
struct GraphPens {
    vh::Pen grid;
    vh::Pen curve;
    vh::Pen marker;
    vh::Brush markerFill;
    vh::Pen arrow;
    vh::Brush arrowFill;
};

// Without colour, the curve, the markers and the arrows share one pen, and only the grid has its
// own.
GraphPens PensFor(bool colour) {
    using namespace vh::framework;
    if (!colour)
        return GraphPens{DrawingPen(5), DrawingPen(0), DrawingPen(0),
                         FixedBrush(2), DrawingPen(0), FixedBrush(2)};
    // Dotted cyan grid, blue curve, red points, dark green arrows.
    return GraphPens{DrawingPen(7), DrawingPen(3), DrawingPen(4),
                     FixedBrush(9), DrawingPen(1), FixedBrush(4)};
}

// A page unit is 0.1 mm, so an inch holds 254 of them: 5 pixels at 96 dots per inch are 13.2,
// rounded to 13. A device that reports no resolution gets the pixel count unchanged instead of a
// division by zero.
int PixelsToPage(int pixels, int dotsPerInch) {
    return dotsPerInch > 0 ? static_cast<int>(std::lround(pixels * 254.0 / dotsPerInch)) : pixels;
}

// The result is a reference, so the host's points must not be replaced while a caller is still
// drawing from it.
const std::vector<FunctionPoint>& CurvePoints(FunctionGraphHost& host) {
    return host.SmoothedPoints().empty() ? host.Points() : host.SmoothedPoints();
}

void HorizontalLine(vh::DeviceContext& dc, double plotY, const GraphDrawing& how) {
    const vh::Point a = GraphPlotToPage(kPlotFrameLow, plotY, how.width, how.height);
    const vh::Point b = GraphPlotToPage(kPlotFrameHigh, plotY, how.width, how.height);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

void VerticalLine(vh::DeviceContext& dc, double plotX, const GraphDrawing& how) {
    const vh::Point a = GraphPlotToPage(plotX, kPlotFrameLow, how.width, how.height);
    const vh::Point b = GraphPlotToPage(plotX, kPlotFrameHigh, how.width, how.height);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

// The values of the grid lines of one axis: every increment from the minimum, or on a logarithmic axis
// divided into whole decades, 2 to 10 times each power of ten.
std::vector<double> GridValues(const GraphAxisRange& r, bool logarithmic) {
    std::vector<double> values;
    // An axis without a usable division gets no grid lines.
    if (r.count <= 0 || r.increment <= 0) return values;
    for (int i = 0; i < r.count; ++i) {
        const double base = r.min + i * r.increment;
        // With a minimum of 0, an increment of 1 and a count of 2, the lines fall at 0.301 up to 1
        // and then at 1.301 up to 2. The base itself is left out, since the step of 1.0 in the
        // decade before already gives that line. A logarithmic axis with another increment is
        // divided evenly, like a linear one.
        if (logarithmic && r.increment == 1)
            for (double step : kLogDecadeGrid) values.push_back(base + step);
        else
            values.push_back(base);
    }
    return values;
}

// Lines are drawn with the pen the caller has selected. Each grid value is paired with the other
// axis's minimum just to have a full data point to convert; only the coordinate across the line is
// used.
void DrawGrid(vh::DeviceContext& dc, const GraphDrawing& how) {
    const FunctionGraphState& g = g_functionGraph;
    for (double y : GridValues(g.y, g.setup.yAxisKind == kGraphAxisLogarithmic)) {
        double px = 0, py = 0;
        GraphDataToPlot(g.x.min, ToFloatRange(y), &px, &py);
        HorizontalLine(dc, py, how);
    }
    for (double x : GridValues(g.x, g.setup.xAxisKind == kGraphAxisLogarithmic)) {
        double px = 0, py = 0;
        GraphDataToPlot(ToFloatRange(x), g.y.min, &px, &py);
        VerticalLine(dc, px, how);
    }
}

void DrawAxes(vh::DeviceContext& dc, const GraphDrawing& how) {
    using namespace vh::framework;
    // The scope must be a named local so that it lasts until the axes have been drawn.
    GraphSurfaceScope surface(how.width, how.height);
    DrawGraphObjects(dc, kGraphLayerPlotWindow, GraphBox{0, 1000, 0, 1000}, 0, how.colour ? 2 : 1, 1);
}

void DrawPointMarker(vh::DeviceContext& dc, vh::Point at, vh::Size side) {
    // The halving drops the remainder, so a side of 13 reaches 6 units left of and below the point
    // and 7 units right of and above it. With y running up, the rectangle's top is the larger y.
    const int left = at.x - side.cx / 2, bottom = at.y - side.cy / 2;
    dc.Rectangle(left, bottom + side.cy, left + side.cx, bottom);
}

// Device pixels between two page points, the larger of the two distances.
int PixelSpan(const vh::DeviceContext& dc, vh::Point a, vh::Point b) {
    // Measuring in device pixels ties the curve's fineness to what the device can show, not to
    // page units. The absolute values are needed because a distance may run either way.
    const vh::Point da = dc.LPtoDP(a), db = dc.LPtoDP(b);
    return std::max(std::abs(db.x - da.x), std::abs(db.y - da.y));
}

// Builds one polyline through all intervals. Each interval is cut into straight pieces whose inner
// ends are evaluated on the spline, so a wide interval looks smooth and a narrow one costs little.
void DrawCurve(vh::DeviceContext& dc, const std::vector<FunctionPoint>& curve, const GraphDrawing& how) {
    const int n = static_cast<int>(curve.size());
    if (n < 2) return;
    std::vector<vh::Point> line;
    line.push_back(GraphDataToPage(curve[0].x, curve[0].y, how.width, how.height));
    for (int i = 1; i < n; ++i) {
        const float x0 = curve[i - 1].x, x1 = curve[i].x;
        const vh::Point end =
            GraphDataToPage(x1, numerics::EvaluateFunctionSpline(curve.data(), n, x1), how.width, how.height);
        // An interval 30 pixels long gets 10 pieces and one of 90 pixels is held to 20. One of 2
        // pixels would give 0 and is raised to 1, which also keeps the division below valid.
        const int pieces =
            std::clamp(PixelSpan(dc, line.back(), end) / kPixelsPerPiece, 1, kMaxPiecesPerInterval);
        // The inner points only: the interval's start is already the last point in the line, and
        // its end is added after the loop.
        for (int j = 1; j < pieces; ++j) {
            const float x = x0 + static_cast<float>(j) * (x1 - x0) / static_cast<float>(pieces);
            line.push_back(GraphDataToPage(x, numerics::EvaluateFunctionSpline(curve.data(), n, x), how.width,
                                           how.height));
        }
        line.push_back(end);
    }
    dc.Polyline(line.data(), static_cast<int>(line.size()));
}

// An arrow from the point in the screen direction (degrees, y up): a shaft of four marker sides and a
// filled head of two.
void DrawArrow(vh::DeviceContext& dc, vh::Point from, double degrees, const GraphDrawing& how) {
    // The marker's width serves as the unit of length in both directions, so the arrow keeps its
    // length whichever way it points.
    const double s = how.marker.cx;
    auto along = [](vh::Point p, double length, double deg) {
        const double r = deg * std::numbers::pi / 180;
        return vh::Point{p.x + static_cast<int>(std::lround(length * std::cos(r))),
                         p.y + static_cast<int>(std::lround(length * std::sin(r)))};
    };
    const vh::Point tip = along(from, 4 * s, degrees);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(tip.x, tip.y);
    // The head's two back corners lie 20 degrees to either side of the shaft, seen from the tip,
    // because 160 and 200 degrees are 180 minus and plus 20.
    const vh::Point head[3] = {tip, along(tip, 2 * s, degrees + 160), along(tip, 2 * s, degrees + 200)};
    dc.Polygon(head, 3);
}

// The screen direction of the curve's slope at x: the data slope scaled by the frame's device height and
// width over the ranges.
double SlopeDegrees(const std::vector<FunctionPoint>& curve, float x, const GraphDrawing& how) {
    const FunctionGraphState& g = g_functionGraph;
    const double slope =
        numerics::EvaluateFunctionSplineDerivative(curve.data(), static_cast<int>(curve.size()), x);
    const double frame = (kPlotFrameHigh - kPlotFrameLow) * 0.001;
    const double xRange = static_cast<double>(g.x.max) - g.x.min,
                 yRange = static_cast<double>(g.y.max) - g.y.min;
    // An axis range of zero would divide by zero below; the arrow is then drawn level.
    if (xRange == 0 || yRange == 0) return 0;
    // With a slope of 1, both ranges 10 and an area of 2000 by 2000, dy and dx are both 144 and
    // the angle is 45 degrees. Halving the height flattens it to about 27 degrees, as it does the
    // curve on the screen.
    const double dy = slope * frame * how.height / yRange, dx = frame * how.width / xRange;
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

// The arrows lead away from the curve: the one at the end follows the slope as it is, the one at
// the start is turned by 180 degrees. Fewer than two points give no arrows.
void DrawEndArrows(vh::DeviceContext& dc, const std::vector<FunctionPoint>& curve, const GraphDrawing& how) {
    const FunctionGraphSetup& setup = g_functionGraph.setup;
    const int n = static_cast<int>(curve.size());
    if (n < 2) return;
    const FunctionPoint& first = curve.front();
    const FunctionPoint& last = curve.back();
    const vh::Point start = GraphDataToPage(first.x, first.y, how.width, how.height);
    const vh::Point end = GraphDataToPage(last.x, last.y, how.width, how.height);
    if (setup.startMarker == kGraphEndHorizontalArrow) DrawArrow(dc, start, 180, how);
    if (setup.startMarker == kGraphEndSlopeArrow)
        DrawArrow(dc, start, SlopeDegrees(curve, first.x, how) + 180, how);
    if (setup.endMarker == kGraphEndHorizontalArrow) DrawArrow(dc, end, 0, how);
    if (setup.endMarker == kGraphEndSlopeArrow) DrawArrow(dc, end, SlopeDegrees(curve, last.x, how), how);
}

}  // namespace

// At 96 dots per inch the sizes are 5 and 4 pixels, so the marker gets 4; at 600 they are 33 and
// 28, so it gets 28. At 72 the first is only 3, which then wins over the lower bound of 4.
int GraphMarkerPixels(int dotsPerInch) {
    const int large = static_cast<int>(dotsPerInch * kMarkerInches);
    const int small = std::max(kSmallestMarkerPixels, static_cast<int>(dotsPerInch * kSmallMarkerInches));
    return std::min(large, small);
}

GraphDrawing GraphDrawingFor(const vh::DeviceContext& dc, int width, int height, bool selectionMarkers) {
    GraphDrawing how;
    how.width = width;
    how.height = height;
    how.colour = dc.GetDeviceCaps(NUMCOLORS) != 2;
    // Each axis is worked out on its own, as a device may have different resolutions across and
    // down.
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const int sx = GraphMarkerPixels(dpiX), sy = GraphMarkerPixels(dpiY);
    how.marker = vh::Size{PixelsToPage(sx, dpiX), PixelsToPage(sy, dpiY)};
    // This is half a side, and yet it is one pixel less than the whole side of a point marker. At
    // 96 dots per inch the marker is 11 page units wide and the selection square 16, so it stands
    // out around the point.
    how.selectionHalfSide = vh::Size{PixelsToPage(sx - 1, dpiX), PixelsToPage(sy - 1, dpiY)};
    how.selectionMarkers = selectionMarkers;
    return how;
}

// The order decides what covers what, and the selection markers must come last because they invert
// whatever is already there. Without a host only the grid and axes are drawn. The caller's pen and
// brush are put back at the end.
void DrawFunctionGraph(vh::DeviceContext& dc, const GraphDrawing& how) {
    FunctionGraphState& g = g_functionGraph;
    const GraphPens pens = PensFor(how.colour);
    const vh::Pen oldPen = dc.SelectPen(pens.grid);
    const vh::Brush oldBrush = dc.SelectBrush(pens.markerFill);
    DrawGrid(dc, how);
    DrawAxes(dc, how);
    if (g.host) {
        FunctionGraphHost& host = *g.host;
        const std::vector<FunctionPoint>& curve = CurvePoints(host);
        dc.SelectPen(pens.marker);
        dc.SelectBrush(pens.markerFill);
        for (const FunctionPoint& p : host.Points())
            DrawPointMarker(dc, GraphDataToPage(p.x, p.y, how.width, how.height), how.marker);
        dc.SelectPen(pens.arrow);
        dc.SelectBrush(pens.arrowFill);
        DrawEndArrows(dc, curve, how);
        dc.SelectPen(pens.curve);
        DrawCurve(dc, curve, how);
        if (how.selectionMarkers) {
            std::vector<vh::Point> marked;
            for (int i : host.Selection())
                if (i >= 0 && i < static_cast<int>(host.Points().size()))
                    marked.push_back(
                        GraphDataToPage(host.Points()[i].x, host.Points()[i].y, how.width, how.height));
            DrawGraphPointMarkers(dc, marked, how.selectionHalfSide);
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawGraphPointMarkers(vh::DeviceContext& dc, const std::vector<vh::Point>& positions,
                           vh::Size halfSide) {
    // R2_NOT flips the pixels under the brush whatever its colour, and the null pen keeps an
    // outline from being drawn. To remove markers, a caller must pass the same positions and the
    // same half side as when they were drawn.
    const int oldRop = dc.SetROP2(R2_NOT);
    const vh::Pen oldPen = dc.SelectPen(vh::NullPen());
    const vh::Brush oldBrush = dc.SelectBrush(vh::BlackBrush());
    for (const vh::Point& p : positions)
        dc.Rectangle(p.x - halfSide.cx, p.y + halfSide.cy, p.x + halfSide.cx, p.y - halfSide.cy);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}

}  // namespace vh::definecore
