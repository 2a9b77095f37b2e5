#pragma once
// The commands that set attributes on the mesh: element properties, infinite elements, boundary
// conditions, flux sections and the initial water table, and the two boundary-condition lists.

namespace vh::seepage {

// True when the command was one of them (and has been carried out).
bool RouteAttributeCommand(int commandId);

// Registers the tools of their mouse modes (after the program's own mode table); the boundary-condition
// tool's come with the product's hooks.
void RegisterAttributeTools();

}  // namespace vh::seepage
