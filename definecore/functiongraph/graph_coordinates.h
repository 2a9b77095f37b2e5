#pragma once
// The graph's coordinate chain. Data values (working units: log10 on a logarithmic axis) map onto the plot
// frame, 140 to 860 thousandths of the client area on both axes; plot thousandths become page units (0.1 mm,
// y up from the client area's bottom-left corner) of a client area width x height.
#include "platform/gdi/geometry.h"

namespace vh::definecore {

constexpr double kPlotFrameLow = 140;
constexpr double kPlotFrameHigh = 860;

// Points the axes library's plot mapping at the graph's current ranges.
void UseGraphPlotMapping();

// The plot point of a data point; true when it lies within both ranges.
bool GraphDataToPlot(float x, float y, double* plotX, double* plotY);
vh::Point GraphPlotToPage(double plotX, double plotY, int width, int height);
void GraphPageToPlot(int pageX, int pageY, int width, int height, double* plotX, double* plotY);
void GraphPlotToData(double plotX, double plotY, double* x, double* y);

// On a client area of the given size, or of the graph window's.
vh::Point GraphDataToPage(float x, float y, int width, int height);
vh::Point GraphDataToPage(float x, float y);
// A page point of the graph window as data, each value rounded through the point list's "%11.4e", as a
// point typed into the list would be.
void GraphPageToData(vh::Point page, float* x, float* y);

// The value as the point list writes and reads it back.
float RoundThroughListText(double value);

// A double as a float, held to the float range (values a file brought in may sum beyond it).
float ToFloatRange(double value);

}  // namespace vh::definecore
