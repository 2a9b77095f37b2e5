#pragma once
// View / Node Boundary Conditions (dialog 3061): every node in use with its boundary type, value,
// functions, review and (density-dependent analyses) concentration, read-only.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kNodeBoundaryListDialog = 3061;

vh::LRESULT NodeBoundaryListDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);

// The command: ends the current tool and shows the list.
void RunNodeBoundaryList();

}  // namespace vh::seepage
