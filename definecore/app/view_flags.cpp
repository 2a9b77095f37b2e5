#include "definecore/app/view_flags.h"

#include "framework/app/app_windows.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::definecore {

std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {
static_assert(kViewFlagCount == vh::framework::kDrawingViewFlagCount);
// The drawing file's VIEW line holds these flags; files from before the infinite symbols and pictures
// could be hidden show them.
const bool g_flagsOfTheDrawingFile =
    (vh::framework::SetViewFlagsOfDrawingFile({g_viewFlags, {kViewInfiniteElements, kViewPictures}}), true);
}  // namespace

vh::framework::ViewFlagTable DefineViewFlags() {
    return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

void ResetViewFlags() {
    DefineViewFlags().Reset();
}

void ToggleViewFlag(int flag) {
    DefineViewFlags().Toggle(flag);
}

void ToggleObjectsFlag(int objects, int numbers) {
    DefineViewFlags().ToggleObjects(objects, numbers);
}

void ToggleNumbersFlag(int objects, int numbers) {
    DefineViewFlags().ToggleNumbers(objects, numbers);
}

void ShowViewFlags(const int* flags, int count) {
    if (DefineViewFlags().Show(flags, count)) RepaintView();
}

}  // namespace vh::definecore
