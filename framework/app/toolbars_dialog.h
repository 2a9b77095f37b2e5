#pragma once
// View/Toolbars: which bars are shown, tool tips, and the analysis information in the status bar. Every
// change applies at once; Close ends the dialog.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kToolbarsDialog = 11406;
constexpr int kToolbarsList = 2040;
constexpr int kToolbarsStatusBar = 2042;
constexpr int kToolbarsToolTips = 2043;
constexpr int kToolbarsAnalysisPane = 2044;

vh::LRESULT ToolbarsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
void RunToolbarsDialog();

}  // namespace vh::framework
