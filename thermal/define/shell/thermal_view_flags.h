#pragma once
// What the thermal DEFINE drawing shows: the fourteen flags its drawing file and default settings store,
// numbered from 1 in their order. The shared DEFINE tools reach them through the thermal DEFINE traits.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::thermal {

constexpr int kViewFlagCount = 14;
constexpr int kViewNodes = 1;
constexpr int kViewElements = 2;
constexpr int kViewNodeNumbers = 3;
constexpr int kViewElementNumbers = 4;
constexpr int kViewFluxSections = 5;
constexpr int kViewSketchObjects = 6;
constexpr int kViewAxes = 7;
constexpr int kViewNodeNumberStep = 8;
constexpr int kViewElementNumberStep = 9;
constexpr int kViewMaterialColours = 10;
constexpr int kViewInfiniteElements = 11;
constexpr int kViewInitialConditions = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewPictures = 14;

// Slot 0 is unused so that flag n lives in g_thermalViewFlags[n].
extern std::int32_t g_thermalViewFlags[kViewFlagCount + 1];

inline bool ThermalShown(int flag) {
    return g_thermalViewFlags[flag] != 0;
}

vh::framework::ViewFlagTable ThermalViewFlags();
vh::framework::DrawingViewFlags ThermalDrawingFileViewFlags();
vh::definecore::DefineViewFlagNumbers ThermalViewFlagNumbers();

}  // namespace vh::thermal
