#pragma once
// KeyIn Body Load: the vertical and horizontal unit loads and Ko of every material in use, keyed in row by
// row and stored into the materials on OK.
#include "platform/ui/dialog.h"

namespace vh::stress {

constexpr int kBodyLoadDialog = 3104;
constexpr int IDC_BODY_LOAD_LIST = 240;
constexpr int IDC_BODY_LOAD_NUMBER = 273;
constexpr int IDC_BODY_LOAD_VERTICAL = 263;
constexpr int IDC_BODY_LOAD_HORIZONTAL = 681;
constexpr int IDC_BODY_LOAD_KO = 680;
constexpr int IDC_BODY_LOAD_COPY = 241;

vh::LRESULT StressBodyLoadDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK after the rows were stored (the problem then marked modified), 0 after Cancel.
int RunStressBodyLoadDialog(vh::Window* owner);

}  // namespace vh::stress
