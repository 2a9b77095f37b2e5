#pragma once
// The transport property-function editors (dialog 3068; 3060 for boundary functions): diffusion against
// volumetric water content (fitted and drawn in log10), adsorption against concentration, and boundary
// functions of time or mass with their Type entries and the "if Qw = 0, Qm = 0" option, over the shared
// point list and graph.
#include "platform/ui/dialog.h"

namespace vh::transport {

constexpr int kFunctionEditorDialog = 3068;
constexpr int kBoundaryFunctionEditorDialog = 3060;

// The boundary kind of a Type row (0 C vs Time, 1 C vs Mass, 2 Qm vs Time, 3 qm vs Time, 4 Cs vs Time) with
// the option, and back.
int BoundaryKindOfTypeRow(int row, bool noFlowOption);
int TypeRowOfBoundaryKind(int kind);
bool NoFlowOptionOfBoundaryKind(int kind);

// What storing boundary function `number` as `newKind` in place of `oldKind` does to the nodes and sides
// that use it: outside a plan view a qm function lives on sides, so a node using it loses its boundary and,
// when the function stops being qm, so does every side using it; otherwise the nodes take the new kind.
// True when a side lost its boundary.
bool ApplyBoundaryKindToUsers(int number, int oldKind, int newKind, bool planView);

// Whether a boundary function is named by a node, or by a side.
bool BoundaryFunctionOnNodes(int number);
bool BoundaryFunctionOnSides(int number);

// Opens the editor of function `number` of the kind; 1 when it stored the function.
int RunTransportFunctionEditor(vh::Window* owner, int kind, int number);

// KeyIn / Functions / Diffusion, Adsorption and Boundary. False for another command.
bool RouteTransportFunctionCommand(int commandId);

}  // namespace vh::transport
