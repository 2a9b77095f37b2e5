#pragma once
// Printing and copying a line graph as it shows in its window: on a printer page as large as the page
// allows with the window's proportions kept, or on the clipboard as a picture of the window's size.
#include "platform/chart/line_chart.h"
#include "platform/ui/print_service.h"

namespace vh {

// The part of a page (device pixels) a graph of the window's size fills: the whole width or the whole
// height of the page, the other side in the window's proportions, centred. Empty for an empty size.
Rect PlaceGraphOnPage(Size graph, Size page);

// Draws the graph laid out at the window's size on a page of the given size (device pixels), placed as
// PlaceGraphOnPage places it; the context's mapping is changed.
void PaintChartOnPage(const LineChart& chart, DeviceContext& dc, Size window, Size page);

// Prints the graph drawn at the window's size on one page of a new job. False (nothing printed) when the
// printer cannot be opened or the page fails.
bool PrintChart(const LineChart& chart, Size window, const PrintJobSettings& settings);

// Puts the graph, drawn at the window's size, on the clipboard as a picture.
bool CopyChart(const LineChart& chart, Size window);

}  // namespace vh
