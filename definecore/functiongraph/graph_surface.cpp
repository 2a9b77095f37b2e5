/*
 * Sets up the coordinate systems the graph is drawn and measured in. Conversions between pixels
 * and page units go through a recording context shaped like the client area, with its origin moved
 * by the stored height. The stored height must therefore match the window before anything is
 * converted. For building axes, a scope object swaps the axes library's surface and puts it back
 * when it ends.
 */
#include "definecore/functiongraph/graph_surface.h"

#include "definecore/functiongraph/graph_coordinates.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/problem/framework_names.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "platform/gdi/font_service.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

// Without a window the client area is empty, so callers get a zero-sized screen instead of a null
// access.
vh::DeviceInfo GraphScreen() {
    const vh::Rect client = g_functionGraph.window ? g_functionGraph.window->ClientRect() : vh::Rect{};
    return vh::DeviceInfo{client.Width(), client.Height(), vh::kScreenDotsPerInch, vh::kScreenDotsPerInch};
}

}  // namespace

std::unique_ptr<vh::DeviceContext> GraphConversionDc() {
    auto dc = std::make_unique<vh::RecordingDc>(GraphScreen());
    PrepareGraphDc(*dc, g_functionGraph.height);
    return dc;
}

void PrepareGraphDc(vh::DeviceContext& dc, int height) {
    dc.SetMapMode(MM_LOMETRIC);
    // In this mode y grows upward from the top-left pixel, so giving that pixel y = height puts 0
    // at the bottom: with height 500, the top edge is 500.
    dc.SetWindowOrg(0, height);
}

vh::Size MeasureGraphClientSize() {
    // PrepareGraphDc can't be used here, since it needs the height being measured. With the origin
    // at the top left the bottom corner has a negative y, hence the sign change.
    vh::RecordingDc dc(GraphScreen());
    dc.SetMapMode(MM_LOMETRIC);
    const vh::Rect client = g_functionGraph.window ? g_functionGraph.window->ClientRect() : vh::Rect{};
    const vh::Point corner = dc.DPtoLP(vh::Point{client.right, client.bottom});
    return vh::Size{corner.x, -corner.y};
}

vh::Point GraphClientToPage(vh::Point client) {
    return GraphConversionDc()->DPtoLP(client);
}

vh::Point GraphPageToClient(vh::Point page) {
    return GraphConversionDc()->LPtoDP(page);
}

GraphSurfaceScope::GraphSurfaceScope(int width, int height) {
    using namespace vh::framework;
    InitGraphObjects();
    GraphSurface surface;
    // Width and height are captured by value, because the surface is used after the constructor
    // has returned.
    surface.worldToPage = [width, height](float x, float y, int) {
        return GraphPlotToPage(x, y, width, height);
    };
    surface.pageToWorld = [width, height](int px, int py, double* x, double* y, int) {
        GraphPageToPlot(px, py, width, height, x, y);
    };
    surface.fontSizeMode = 1;
    surface.measuringDc = [height] {
        std::unique_ptr<vh::DeviceContext> dc = vh::CreateMeasuringDc(GraphScreen());
        PrepareGraphDc(*dc, height);
        return dc;
    };
    surface.textFont = g_textFont;
    SetGraphSurface(std::move(surface));
}

// The drawing's surface comes back, not whichever was set before, so these scopes must not be
// nested.
GraphSurfaceScope::~GraphSurfaceScope() {
    vh::framework::InitGraphObjects();
}

}  // namespace vh::definecore
