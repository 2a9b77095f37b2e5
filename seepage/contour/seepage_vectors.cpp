#include "seepage/contour/seepage_vectors.h"

#include "contourcore/vectors/element_vectors.h"

namespace vh::seepage {

namespace {

// The seepage material's model is its conductivity function: without one no water flows.
bool ConductsWater(const vh::contourcore::ResultMaterial& material) {
    return material.model != 0 && material.hidden == 0;
}

}  // namespace

void DrawVelocityVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    vh::contourcore::DrawElementVectorArrows(dc, clip, pageFlag, ConductsWater);
}

}  // namespace vh::seepage
