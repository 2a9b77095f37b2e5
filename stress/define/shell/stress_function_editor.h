#pragma once
// The stress property-function editors (dialog 3068 for B-Coefficient, A-Coefficient and H-Modulus, 3060
// for boundary functions) over the shared point list and graph, and KeyIn / Functions's four commands.
#include "platform/ui/dialog.h"

namespace vh::stress {

constexpr int kStressFunctionEditorDialog = 3068;
constexpr int kStressBoundaryFunctionEditorDialog = 3060;

// The boundary kind (1-11) of the Type combo's selection, 0 for none; the combo's row of a kind.
int GetComboKindNumber(vh::Window* dialog);
void SelectComboKind(vh::Window* dialog, int kind);

// Opens the editor of function `number` of the kind (1-4); 1 when it stored or deleted the function.
int RunStressFunctionEditor(vh::Window* owner, int kind, int number);

// KeyIn / Functions / B-Coefficient, A-Coefficient, H-Modulus and Boundary: the function-number dialog of
// the kind with this editor; a boundary function is numbered at most as a node row holds. False for
// another command.
bool RouteStressFunctionCommand(int commandId);

}  // namespace vh::stress
