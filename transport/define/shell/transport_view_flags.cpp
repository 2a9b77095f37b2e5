/*
 * Keeps one array of drawing flags and gives the framework three ways into it. Two functions pass
 * on the array with its count and the numbers of a few flags, while the third names flag positions
 * for the shared DEFINE code and reads no setting.
 */
#include "transport/define/shell/transport_view_flags.h"

namespace vh::transport {

// Flags 1 to 15 start as shown. A flag added by raising the count alone would start at 0, hidden.
std::int32_t g_transportViewFlags[kTransportViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1,
                                                                  1, 1, 1, 1, 1, 1, 1, 1};

vh::framework::ViewFlagTable TransportViewFlags() {
    return vh::framework::ViewFlagTable(g_transportViewFlags, kTransportViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

// Files from before the infinite symbols and pictures could be hidden show them.
vh::framework::DrawingViewFlags TransportDrawingFileViewFlags() {
    return {g_transportViewFlags, kTransportViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

vh::definecore::DefineViewFlagNumbers TransportViewFlagNumbers() {
    // Particles, axes, sketch objects and pictures get no number here.
    vh::definecore::DefineViewFlagNumbers n;
    n.nodes = kViewNodes;
    n.elements = kViewElements;
    n.nodeNumbers = kViewNodeNumbers;
    n.elementNumbers = kViewElementNumbers;
    n.nodeNumberStep = kViewNodeNumberStep;
    n.elementNumberStep = kViewElementNumberStep;
    n.materialColours = kViewMaterialColours;
    n.infiniteElements = kViewInfiniteElements;
    n.boundaryConditions = kViewBoundaryConditions;
    n.fluxSections = kViewFluxSections;
    n.initialConditions = kViewInitialConditions;
    return n;
}

}  // namespace vh::transport
