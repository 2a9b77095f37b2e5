#pragma once
// KeyIn Material Properties (dialog 3070): the materials as rows of number, conductivity and
// water-content functions, K-ratio, K-direction and colour; OK rebuilds the material table from them.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kMaterialDialog = 3070;

vh::LRESULT MaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK when the materials were stored, 0 when cancelled.
int RunMaterialDialog(vh::Window* owner);

}  // namespace vh::seepage
