#pragma once
// What in a seepage problem names a function: materials name conductivity and water-content functions,
// nodes and element sides boundary and modifier functions. A boundary function's type is its users'
// boundary kind, so re-typing the function re-types them.
namespace vh::seepage {

// The message that refuses deleting the function while it is named ("... removed from the material
// data.", "... boundary node data.", "... boundary edge data."), 0 when nothing names it.
int FunctionInUseMessage(int kind, int number);

bool NodeNamesBoundaryFunction(int number);
bool EdgeNamesBoundaryFunction(int number);

// The boundary function changed from the type it had when the editor opened to newType: in plan view, or
// for a function that was not a unit flux (q vs Time), the nodes that name it take the new type (outside
// plan view a unit-flux type, which belongs on sides, clears them instead); otherwise a unit flux that
// became a node type is taken off the sides that name it, and one that changed between its two forms
// re-types the end nodes of those sides. 1, or 0 after a message of the reconciling of the nodes.
int RetypeBoundaryFunctionUsers(int number, int typeAtOpening, int newType);

}  // namespace vh::seepage
