#pragma once
// The graph window as a drawing surface: its client area in page units (0.1 mm with y up from the
// bottom-left corner), conversions between client pixels and page units, and the axes library's surface
// switched to the graph while its axes are built or drawn.
#include <memory>

#include "platform/gdi/device_context.h"

namespace vh::definecore {

// A context of the graph window's screen for conversions: 0.1 mm units with the origin at the client
// area's bottom-left corner.
std::unique_ptr<vh::DeviceContext> GraphConversionDc();

// Sets a context to the graph's page units for a client area height high.
void PrepareGraphDc(vh::DeviceContext& dc, int height);

// The client area's size in page units, measured now.
vh::Size MeasureGraphClientSize();
vh::Point GraphClientToPage(vh::Point client);
vh::Point GraphPageToClient(vh::Point page);

// While it lives, graph objects are built and drawn in plot thousandths of a client area width x height
// page units, measured with the drawing's text font on the graph's screen; afterwards the drawing's own
// surface is back.
class GraphSurfaceScope {
  public:
    GraphSurfaceScope(int width, int height);
    ~GraphSurfaceScope();
    GraphSurfaceScope(const GraphSurfaceScope&) = delete;
    GraphSurfaceScope& operator=(const GraphSurfaceScope&) = delete;
};

}  // namespace vh::definecore
