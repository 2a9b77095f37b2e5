#pragma once
// The help contexts the field solvers' menus and dialogs share: the same command and dialog ids open the
// same topics in each.

namespace vh::solvecore {

// The help context of a menu item or control id.
int SolverHelpContextOfItem(int id);
// The help context of a dialog id.
int GetSolverDialogHelpContext(int dialogId);

}  // namespace vh::solvecore
