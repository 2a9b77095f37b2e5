#pragma once
// The Draw Single Elements dialog: the kind of element the tool makes, its mid-side nodes and properties.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kSingleElementDialog = 3076;

vh::LRESULT SingleElementDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Draw / Single Elements: the tool's mode, then the dialog; Cancel ends the mode again. Choosing it while
// the tool is active only ends the tool.
void ChooseSingleElementTool(int mode, int shownFlag);

}  // namespace vh::definecore
