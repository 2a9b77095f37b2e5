#pragma once
// The seepage DEFINE program's mesh commands: Draw Single and Multiple Elements, KeyIn Nodes and
// Elements.

namespace vh::seepage {

// True when the command was one of them (and has been carried out).
bool RouteMeshCommand(int commandId);

// The element-corner tool.
void RegisterMeshTools();

}  // namespace vh::seepage
