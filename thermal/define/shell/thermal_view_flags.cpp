#include "thermal/define/shell/thermal_view_flags.h"

namespace vh::thermal {

std::int32_t g_thermalViewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Files from before the infinite symbols and pictures could be hidden show them.
vh::framework::DrawingViewFlags ThermalDrawingFileViewFlags() {
    return {g_thermalViewFlags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

vh::framework::ViewFlagTable ThermalViewFlags() {
    return vh::framework::ViewFlagTable(g_thermalViewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

vh::definecore::DefineViewFlagNumbers ThermalViewFlagNumbers() {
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

}  // namespace vh::thermal
