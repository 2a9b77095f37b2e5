#pragma once
// The initial water table's tools: Draw Initial Water Table (mode 109, dialog 3082), whose dialog takes
// the maximum negative pressure head before every click adds a segment of line 1, and KeyIn Initial
// Water Table (dialog 3072), the head with the line's vertices as a list.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kModeWaterTable = 109;
constexpr int kDrawWaterTableDialog = 3082;
constexpr int kKeyInWaterTableDialog = 3072;

// The commands: Draw ends the tool when it is active, otherwise runs its dialog and draws after OK (a
// line that has segments continues from its last point); KeyIn ends the current tool and runs its
// dialog, after whose OK the water table is shown and the view repainted.
void ChooseWaterTableTool();
void RunKeyInWaterTable();

vh::LRESULT DrawWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT KeyInWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);

// The pressure-head field (1057) rewritten as "%1.7g" of its number when it loses the focus.
void RewriteHeadField(vh::Window* dialog);

void RegisterWaterTableTool();

}  // namespace vh::seepage
