#pragma once
// The modeless Draw Boundary Conditions dialog (3054) beside the view: the type, action value,
// functions, review and concentration the boundary tool applies, and the press that reads them.
#include "definecore/attributetools/boundary_pick_tool.h"
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kDrawBoundaryDialog = 3054;

// Command 175: ends the boundary tool when it is active; otherwise starts it in the node mode with nodes
// and boundary conditions shown and opens the dialog.
void ChooseBoundaryConditionsTool();

// The press of modes 3 and 108: the Action field must be a number (else the pick is refused, 0); the
// dialog's values become the tool's settings and the type chooses the node or the edge pick.
int BeginBoundaryConditionPick(double x, double y);

// The enabling rule: the functions fix the type, the type decides which fields take values, and the type
// chooses between the node and the edge mode while the tool is active.
void UpdateBoundaryFields(vh::Window* dialog);

vh::LRESULT DrawBoundaryDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// What the shared picking of the tool's two modes calls.
vh::definecore::BoundaryPickHooks BoundaryConditionPickHooks();

}  // namespace vh::seepage
