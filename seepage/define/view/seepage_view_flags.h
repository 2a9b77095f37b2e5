#pragma once
// What the seepage DEFINE drawing shows: the fourteen flags its drawing file and default settings store,
// numbered from 1 in their order. The shared DEFINE tools reach them through the seepage DEFINE traits.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::seepage {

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
constexpr int kViewWaterTable = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewPictures = 14;

// Slot 0 is unused so that flag n lives in g_viewFlags[n].
extern std::int32_t g_viewFlags[kViewFlagCount + 1];

// The table of these flags for the shared frame and tools.
vh::framework::ViewFlagTable SeepageViewFlags();
vh::framework::DrawingViewFlags SeepageDrawingFileViewFlags();

// Which of them show the objects of the shared DEFINE tools.
vh::definecore::DefineViewFlagNumbers SeepageViewFlagNumbers();

}  // namespace vh::seepage
