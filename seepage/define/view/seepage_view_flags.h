#pragma once
// What the seepage DEFINE drawing shows: the fourteen flags of every field product, its own layer the water
// table. The shared DEFINE tools reach them through the seepage DEFINE traits.
#include <cstdint>

#include "definecore/scalarfield/field_view_flags.h"

namespace vh::seepage {

using namespace vh::definecore::fieldview;

constexpr int kViewWaterTable = kViewProductLayer;

// Slot 0 is unused so that flag n lives in g_viewFlags[n].
extern std::int32_t g_viewFlags[kViewFlagCount + 1];

// The table of these flags for the shared frame and tools.
vh::framework::ViewFlagTable SeepageViewFlags();
vh::framework::DrawingViewFlags SeepageDrawingFileViewFlags();

}  // namespace vh::seepage
