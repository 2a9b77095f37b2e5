#pragma once
// The graph's picture: grid, axes, the curve with its point markers, the arrows beyond its ends and the
// inverted markers of the selected points. The window, its clipboard copy and its printed page all draw
// it here.
#include <vector>

#include "platform/gdi/device_context.h"

namespace vh::definecore {

struct GraphDrawing {
    int width = 0;  // the client area drawn, page units
    int height = 0;
    bool colour = true;  // false: the black pens of a two-colour device
    vh::Size marker;     // side of a point marker, page units
    vh::Size selectionHalfSide;
    bool selectionMarkers = true;
};

// A point marker's side in pixels on a device of that resolution: 1.4 mm, but no more than the larger of
// 4 pixels and 1.2 mm.
int GraphMarkerPixels(int dotsPerInch);

// How the graph is drawn on the context (its resolution and colours) over a client area of that size.
GraphDrawing GraphDrawingFor(const vh::DeviceContext& dc, int width, int height, bool selectionMarkers);

// Draws the whole graph on a context set to the graph's page units.
void DrawFunctionGraph(vh::DeviceContext& dc, const GraphDrawing& how);

// Inverts the selection markers at the page positions: drawing them twice removes them.
void DrawGraphPointMarkers(vh::DeviceContext& dc, const std::vector<vh::Point>& positions, vh::Size halfSide);

}  // namespace vh::definecore
