#include "definecore/app/view_flags.h"

#include "framework/app/app_windows.h"

namespace vh::definecore {

std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

vh::framework::ViewFlagTable DefineViewFlags() {
    return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount);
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
