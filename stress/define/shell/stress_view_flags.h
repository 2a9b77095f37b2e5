#pragma once
// What the stress DEFINE drawing shows: seventeen values in the order its drawing file and default settings
// keep them. The thirteenth is no flag but the load step the drawing shows boundary values and element
// activity for. The shared DEFINE tools reach them through the stress DEFINE traits.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::stress {

constexpr int kViewFlagCount = 17;
constexpr int kViewNodes = 1;
constexpr int kViewElements = 2;
constexpr int kViewNodeNumbers = 3;
constexpr int kViewElementNumbers = 4;
constexpr int kViewBoundaryConditions = 5;
constexpr int kViewSketchObjects = 6;
constexpr int kViewAxes = 7;
constexpr int kViewNodeNumberStep = 8;
constexpr int kViewElementNumberStep = 9;
constexpr int kViewMaterialColours = 10;
constexpr int kViewInfiniteElements = 11;
constexpr int kViewFillExcavation = 12;
constexpr int kViewShownLoadStep = 13;
constexpr int kViewBodyLoad = 14;
constexpr int kViewWaterTable = 15;
constexpr int kViewStructuralElements = 16;
constexpr int kViewPictures = 17;

// Slot 0 is unused so that flag n lives in g_stressViewFlags[n].
extern std::int32_t g_stressViewFlags[kViewFlagCount + 1];

inline bool StressShown(int flag) {
    return g_stressViewFlags[flag] != 0;
}

// The load step the drawing shows, held to 0 .. the problem's number of load steps.
int ShownLoadStep();
void SetShownLoadStep(int step);

vh::framework::ViewFlagTable StressViewFlags();
vh::framework::DrawingViewFlags StressDrawingFileViewFlags();
vh::definecore::DefineViewFlagNumbers StressViewFlagNumbers();

// The label kinds of the elements exclude one another: showing element numbers hides the fill/excavation
// steps and the other way round; either shows the elements, and hiding the elements hides both.
void ToggleStressElements();
void ToggleStressElementLabels(int flag);

}  // namespace vh::stress
