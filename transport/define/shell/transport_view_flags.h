#pragma once
// What the transport DEFINE drawing shows: fifteen flags in the order its drawing file stores them, the
// first ten as every field product numbers them, then the particles, the infinite-element symbols, the
// boundary conditions, the initial conditions and the pictures.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "definecore/scalarfield/field_view_flags.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::transport {

using vh::definecore::fieldview::kViewAxes;
using vh::definecore::fieldview::kViewElementNumbers;
using vh::definecore::fieldview::kViewElementNumberStep;
using vh::definecore::fieldview::kViewElements;
using vh::definecore::fieldview::kViewFluxSections;
using vh::definecore::fieldview::kViewMaterialColours;
using vh::definecore::fieldview::kViewNodeNumbers;
using vh::definecore::fieldview::kViewNodeNumberStep;
using vh::definecore::fieldview::kViewNodes;
using vh::definecore::fieldview::kViewSketchObjects;
constexpr int kViewParticles = 11;
constexpr int kViewInfiniteElements = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewInitialConditions = 14;
constexpr int kViewPictures = 15;
constexpr int kTransportViewFlagCount = 15;

// Slot 0 is unused so that flag n lives in g_transportViewFlags[n].
extern std::int32_t g_transportViewFlags[kTransportViewFlagCount + 1];

inline bool TransportShown(int flag) {
    return g_transportViewFlags[flag] != 0;
}

vh::framework::ViewFlagTable TransportViewFlags();
vh::framework::DrawingViewFlags TransportDrawingFileViewFlags();
vh::definecore::DefineViewFlagNumbers TransportViewFlagNumbers();

}  // namespace vh::transport
