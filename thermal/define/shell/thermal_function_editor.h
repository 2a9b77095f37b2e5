#pragma once
// The thermal property-function editors (dialog 3068; 3060 for boundary functions): the four thermal kinds
// with their captions, point rules and value at T = 0, over the shared point list and graph.
#include "platform/ui/dialog.h"

namespace vh::thermal {

constexpr int kFunctionEditorDialog = 3068;
constexpr int kBoundaryFunctionEditorDialog = 3060;

// The rule for one point of a function of the kind: a boundary function's time below 0 becomes 0 ("All
// time values must be >= 0."), a conductivity or modifier below 0 becomes 0, an unfrozen water content
// is held between 0 and 1, each with its message when `owner` is given. 0 when the point had to change
// and a message was shown, else 1.
int CheckThermalFunctionPoint(int kind, double& x, double& y, vh::Window* owner);

vh::LRESULT ThermalFunctionEditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam);
// Opens the editor of function `number` of the kind; 1 when it stored the function.
int RunThermalFunctionEditor(vh::Window* owner, int kind, int number);

// KeyIn / Functions / Conductivity, Unfrozen W. C., Boundary and Modifier: the function-number dialog of
// the kind with this editor. False for another command.
bool RouteThermalFunctionCommand(int commandId);

}  // namespace vh::thermal
