#pragma once
// What the thermal DEFINE drawing shows: the fourteen flags of every field product, its own layer the
// initial conditions. The shared DEFINE tools reach them through the thermal DEFINE traits.
#include <cstdint>

#include "definecore/scalarfield/field_view_flags.h"

namespace vh::thermal {

using namespace vh::definecore::fieldview;

constexpr int kViewInitialConditions = kViewProductLayer;

// Slot 0 is unused so that flag n lives in g_thermalViewFlags[n].
extern std::int32_t g_thermalViewFlags[kViewFlagCount + 1];

inline bool ThermalShown(int flag) {
    return g_thermalViewFlags[flag] != 0;
}

vh::framework::ViewFlagTable ThermalViewFlags();
vh::framework::DrawingViewFlags ThermalDrawingFileViewFlags();

}  // namespace vh::thermal
