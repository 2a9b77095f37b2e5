#include "definecore/app/define_view_flags.h"

#include "framework/app/app_windows.h"

namespace vh::definecore {

DefineViewFlagNumbers ViewFlagNumbers() {
    return ActiveDefineTraits().ViewFlagNumbers();
}

bool ViewFlagShown(int flag) {
    return ActiveDefineTraits().ViewFlags().Shown(flag);
}

void ResetViewFlags() {
    ActiveDefineTraits().ViewFlags().Reset();
}

void ToggleViewFlag(int flag) {
    ActiveDefineTraits().ViewFlags().Toggle(flag);
}

void ToggleObjectsFlag(int objects, int numbers) {
    ActiveDefineTraits().ViewFlags().ToggleObjects(objects, numbers);
}

void ToggleNumbersFlag(int objects, int numbers) {
    ActiveDefineTraits().ViewFlags().ToggleNumbers(objects, numbers);
}

void ShowViewFlags(const int* flags, int count) {
    if (ActiveDefineTraits().ViewFlags().Show(flags, count)) vh::framework::RepaintView();
}

}  // namespace vh::definecore
