#include "definecore/functiongraph/graph_clipboard.h"

#include "definecore/functiongraph/graph_drawing.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

// The picture the clipboard takes; the graph is drawn on it as on the window.
bool PutGraphPictureOnClipboard(int widthPixels, int heightPixels, const GraphDrawing& how) {
    return vh::ActiveClipboard().PutPicture(widthPixels, heightPixels, [&](vh::DeviceContext& dc) {
        dc.FillRect(vh::Rect{0, 0, widthPixels, heightPixels}, vh::WhiteBrush());
        PrepareGraphDc(dc, how.height);
        dc.SetBkMode(TRANSPARENT);
        DrawFunctionGraph(dc, how);
    });
}

}  // namespace

bool CopyGraphToClipboard() {
    const FunctionGraphState& g = g_functionGraph;
    if (!g.window) return false;
    const vh::Rect client = g.window->ClientRect();
    // Marker sizes as on the window, in the colours of the screen.
    GraphDrawing how = GraphDrawingFor(*GraphConversionDc(), g.width, g.height, false);
    how.colour = true;
    return PutGraphPictureOnClipboard(client.Width(), client.Height(), how);
}

}  // namespace vh::definecore
