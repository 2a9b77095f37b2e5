#pragma once
// KeyIn Material Properties (dialog 3070) of the stress program: a working copy of the materials with
// their model, parameter type, property functions by analysis type and the model's parameters, stored on
// OK.
#include "platform/ui/dialog.h"

namespace vh::stress {

constexpr int kMaterialDialog = 3070;

vh::LRESULT StressMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK after the materials were replaced (the problem marked modified), 0 after Cancel.
int RunStressMaterialDialog(vh::Window* owner);

}  // namespace vh::stress
