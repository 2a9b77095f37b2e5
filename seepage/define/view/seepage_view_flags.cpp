#include "seepage/define/view/seepage_view_flags.h"

#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::seepage {

std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The drawing file's VIEW line holds these flags; files from before the infinite symbols and pictures
// could be hidden show them.
vh::framework::DrawingViewFlags SeepageDrawingFileViewFlags() {
    return {g_viewFlags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

vh::framework::ViewFlagTable SeepageViewFlags() {
    return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

vh::definecore::DefineViewFlagNumbers SeepageViewFlagNumbers() {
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
    return n;
}

}  // namespace vh::seepage
