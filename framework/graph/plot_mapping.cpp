/*
 * Maps a data point linearly into the rectangle of g_plotMapping, one axis at a time, and reports
 * whether it lies inside the data ranges.
 */
#include "framework/graph/plot_mapping.h"

#include <cmath>

namespace vh::framework {

PlotMapping g_plotMapping;

namespace {

float MapOne(float value, const float (&data)[2], const float (&plot)[2]) {
    float out = plot[0] + std::fabs(plot[1] - plot[0]) / std::fabs(data[1] - data[0]) * (value - data[0]);
    // For data 10 to 0 on plot 100 to 300, value 4 first gives -20, then 2 * 100 + 20 = 220.
    if (data[0] > data[1]) out = 2 * plot[0] - out;
    return out;
}

bool Within(float value, const float (&data)[2]) {
    return data[0] <= data[1] ? value >= data[0] && value <= data[1] : value >= data[1] && value <= data[0];
}

}  // namespace

int AxisToPlotCoords(float x, float y, float* plotX, float* plotY) {
    const PlotMapping& m = g_plotMapping;
    // Equal ends would make MapOne divide by zero.
    if (m.dataX[0] == m.dataX[1] || m.dataY[0] == m.dataY[1]) return 0;
    *plotX = MapOne(x, m.dataX, m.plotX);
    *plotY = MapOne(y, m.dataY, m.plotY);
    return Within(x, m.dataX) && Within(y, m.dataY) ? 1 : 0;
}

}  // namespace vh::framework
