/*
 * Maps the field products' flag layout onto the shared tools, over an array of kViewFlagCount + 1
 * values that the caller owns.
 */
#include "definecore/scalarfield/field_view_flags.h"

namespace vh::definecore {

using namespace fieldview;

vh::framework::ViewFlagTable FieldViewFlagTable(std::int32_t* flags) {
    return vh::framework::ViewFlagTable(flags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

// Files from before the infinite symbols and pictures could be hidden show them.
vh::framework::DrawingViewFlags FieldDrawingFileViewFlags(std::int32_t* flags) {
    return {flags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

// Hands over slot numbers, not flag values: nodes = 1 means that flags[1] is the one to look at.
// Axes, pictures, sketch objects and the product layer are not passed on here.
DefineViewFlagNumbers FieldViewFlagNumbers() {
    DefineViewFlagNumbers n;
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

}  // namespace vh::definecore
