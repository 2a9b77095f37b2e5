#pragma once
// The seepage function editors: dialog 3068 for conductivity, water-content and modifier functions and
// dialog 3060 for boundary functions. The points are edited as rows and in the graph window; OK stores
// the function (or deletes it when the list was emptied).
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kFunctionEditorDialog = 3068;
constexpr int kBoundaryFunctionEditorDialog = 3060;

// Opens the editor of the kind for the function number over owner. 1 when it stored or deleted it.
int RunFunctionEditor(vh::Window* owner, int kind, int number);
// lParam of WM_INITDIALOG: unused; the kind and number are those of FunctionEditor().
vh::LRESULT FunctionEditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::seepage
