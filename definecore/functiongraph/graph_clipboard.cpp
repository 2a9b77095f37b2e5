#include "definecore/functiongraph/graph_clipboard.h"

#include "definecore/functiongraph/graph_drawing.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/ui/clipboard.h"

namespace vh::definecore {

bool CopyGraphToClipboard() {
    const FunctionGraphState& g = g_functionGraph;
    if (!g.window || g.width <= 0 || g.height <= 0) return false;
    // Recorded in the graph's own page units, as the drawing's copy records the drawing; marker sizes as
    // on the window, in the colours of the screen.
    GraphDrawing how = GraphDrawingFor(*GraphConversionDc(), g.width, g.height, false);
    how.colour = true;
    vh::MetafileRecorder dc(vh::MetafileArea{0, 0, g.width, g.height});
    dc.SetBkMode(TRANSPARENT);
    DrawFunctionGraph(dc, how);
    return vh::ActiveClipboard().PutMetafiles(
        vh::MetafilePicture{dc.EnhancedMetafile(), dc.PlaceableMetafile()});
}

}  // namespace vh::definecore
