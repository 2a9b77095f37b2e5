/*
 * Carries points between data values, thousandths of the client area and page units. On the way
 * out, GraphDataToPlot fills the axes library's shared mapping from g_functionGraph and lets the
 * library convert, then GraphPlotToPage scales to the area's size. On the way back,
 * GraphPageToPlot and PlotToDataOne undo these steps with plain arithmetic. The ranges are read at
 * each call, so the same page point stands for another value once they change.
 */
#include "definecore/functiongraph/graph_coordinates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "definecore/functiongraph/graph_state.h"
#include "framework/graph/plot_mapping.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::definecore {

namespace {

constexpr double kPlotUnits = 1000;
// Far beyond any client area; keeps a value that overflowed (a range of huge loaded values) a number.
constexpr double kPageLimit = 1e8;

// Casting a NaN or a value beyond the int range is undefined in C++, so both cases are settled
// before the cast.
int PageCoordinate(double value) {
    if (std::isnan(value)) return 0;
    if (value > kPageLimit) return static_cast<int>(kPageLimit);
    if (value < -kPageLimit) return static_cast<int>(-kPageLimit);
    return static_cast<int>(value);  // toward zero
}

// With a range of 0 to 10, plot 500 gives 0 + 360 / 720 * 10 = 5. Plot values outside 140 to 860
// run on along the same line. The difference is taken in double because two huge floats could
// overflow it.
double PlotToDataOne(double plot, float min, float max) {
    return min + (plot - kPlotFrameLow) / (kPlotFrameHigh - kPlotFrameLow) * (static_cast<double>(max) - min);
}

}  // namespace

void UseGraphPlotMapping() {
    vh::framework::PlotMapping& m = vh::framework::g_plotMapping;
    m.dataX[0] = g_functionGraph.x.min;
    m.dataX[1] = g_functionGraph.x.max;
    m.dataY[0] = g_functionGraph.y.min;
    m.dataY[1] = g_functionGraph.y.max;
    m.plotX[0] = m.plotY[0] = static_cast<float>(kPlotFrameLow);
    m.plotX[1] = m.plotY[1] = static_cast<float>(kPlotFrameHigh);
}

bool GraphDataToPlot(float x, float y, double* plotX, double* plotY) {
    UseGraphPlotMapping();
    float px = 0, py = 0;
    const int inside = vh::framework::AxisToPlotCoords(x, y, &px, &py);
    *plotX = px;
    *plotY = py;
    return inside == 1;
}

vh::Point GraphPlotToPage(double plotX, double plotY, int width, int height) {
    return vh::Point{PageCoordinate(width * plotX * 0.001), PageCoordinate(height * plotY * 0.001)};
}

void GraphPageToPlot(int pageX, int pageY, int width, int height, double* plotX, double* plotY) {
    *plotX = width == 0 ? 0 : pageX * kPlotUnits / width;
    *plotY = height == 0 ? 0 : pageY * kPlotUnits / height;
}

void GraphPlotToData(double plotX, double plotY, double* x, double* y) {
    const FunctionGraphState& g = g_functionGraph;
    *x = PlotToDataOne(plotX, g.x.min, g.x.max);
    *y = PlotToDataOne(plotY, g.y.min, g.y.max);
}

vh::Point GraphDataToPage(float x, float y, int width, int height) {
    double px = 0, py = 0;
    GraphDataToPlot(x, y, &px, &py);
    return GraphPlotToPage(px, py, width, height);
}

vh::Point GraphDataToPage(float x, float y) {
    return GraphDataToPage(x, y, g_functionGraph.width, g_functionGraph.height);
}

void GraphPageToData(vh::Point page, float* x, float* y) {
    double px = 0, py = 0, dx = 0, dy = 0;
    GraphPageToPlot(page.x, page.y, g_functionGraph.width, g_functionGraph.height, &px, &py);
    GraphPlotToData(px, py, &dx, &dy);
    *x = RoundThroughListText(dx);
    *y = RoundThroughListText(dy);
}

// 1.23456 is written as 1.2346e+00 and comes back as 1.2346.
float RoundThroughListText(double value) {
    const std::string text = vh::Format("%11.4e", value);
    return ToFloatRange(vh::ParseDouble(text.c_str()));
}

// A double beyond the float range must not reach the cast, so infinities become plus or minus
// FLT_MAX; a NaN stays a NaN.
float ToFloatRange(double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace vh::definecore
