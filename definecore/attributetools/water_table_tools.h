#pragma once
// The initial water table's tools: Draw Initial Water Table (dialog 3082), whose dialog takes the maximum
// negative pressure head before every click adds a segment of line 1, and KeyIn Initial Water Table
// (dialog 3072), the head with the line's vertices as a list. The product gives the tool its mouse mode
// and the view flag that shows the water table.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kDrawWaterTableDialog = 3082;
constexpr int kKeyInWaterTableDialog = 3072;

void RegisterWaterTableTool(int mode, int viewFlag);

// The commands: Draw ends the tool when it is active, otherwise runs its dialog and draws after OK (a
// line that has segments continues from its last point); KeyIn ends the current tool and runs its
// dialog, after whose OK the water table is shown and the view repainted.
void ChooseWaterTableTool();
void RunKeyInWaterTable();

vh::LRESULT DrawWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
vh::LRESULT KeyInWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);

}  // namespace vh::definecore
