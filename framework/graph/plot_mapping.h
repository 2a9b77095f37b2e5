#pragma once
// The data ranges of a plot window and the part of its surface they are drawn in.
namespace vh::framework {

struct PlotMapping {
    float dataX[2] = {0, 0};
    float dataY[2] = {0, 0};
    float plotX[2] = {0, 0};
    float plotY[2] = {0, 0};
};

extern PlotMapping g_plotMapping;

// The plot point of a data point: 1 when it lies within both data ranges (ends included), else 0. The
// outputs are written whenever both data ranges are non-empty; a range given high to low is mirrored.
int AxisToPlotCoords(float x, float y, float* plotX, float* plotY);

}  // namespace vh::framework
