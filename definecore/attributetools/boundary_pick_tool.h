#pragma once
// The mouse side of Draw Boundary Conditions: in the node mode a click on a node, a rectangle or a
// Shift chain of straight runs marks nodes for the product's node condition; in the edge mode two corner
// nodes, the nearest element side or a rectangle mark the sides that take the edge condition. The
// product's dialog reads its fields at every press and chooses the mode.
#include <functional>

namespace vh::definecore {

constexpr int kModeBoundaryNodes = 3;
constexpr int kModeBoundaryEdges = 108;

struct BoundaryPickState {
    float anchor[2] = {0, 0};   // rectangle corner, or the previous node of a chain
    float current[2] = {0, 0};  // the other corner
    int edgePickState = 1;      // 1 waiting for a side's first node, 2 first node picked, 0 after a refusal
    int pickedNodes[2] = {0, 0};
};
extern BoundaryPickState g_boundaryPick;

// What the product supplies: the press that reads its dialog (it calls one of the Pick functions below
// and returns its result, 0 when the dialog's values are refused), the node condition written into the
// marked nodes, the side condition written into the sides whose corners are marked (both clear the
// marks), and the ending of its dialog when the tool ends.
struct BoundaryPickHooks {
    std::function<int(double x, double y)> beginPick;
    std::function<void()> applyNodeCondition;
    std::function<void()> applySideCondition;
    std::function<void()> closeDialog;
};

// Registers the node mode (3) and the edge mode (108) with their prompts.
void RegisterBoundaryPickTools(BoundaryPickHooks hooks);
// Registers a further node mode of a product that picks nodes as mode 3 does (the initial conditions of a
// scalar-field product); its presses and marked nodes go to the same hooks, which tell it by the mode.
void RegisterFurtherNodePickMode(int mode, int prompt);
// Registers a further side mode of a product that picks sides as mode 108 does (the structural elements
// of the stress product); its presses and marked sides go to the same hooks, which tell it by the mode.
void RegisterFurtherEdgePickMode(int mode, int prompt);
// Whether the mode picks sides: mode 108 or a further side mode.
bool IsEdgePickMode(int mode);

// The tool starts: node mode state, nothing pending.
void ResetBoundaryPick();

// Mode 3 press: the node under the cursor takes the condition at once, or a rectangle starts. 1.
int PickBoundaryNodeOrStartRectangle(double x, double y);
// Mode 3 release of a rectangle: the nodes inside take the condition. 1.
int FinishBoundaryNodeRectangle(double x, double y);
// Mode 3 press with Shift: starts a chain or extends it by the straight run to the node picked. 1, or 0
// when the first press was refused.
int PickBoundaryNodeLine(double x, double y);
// Mode 108: the element side nearest the point takes the condition. 1 when there was one.
int ApplyEdgeBoundaryAtPoint(double x, double y);
// Mode 108 press: a side by its two corner nodes, the nearest side, or a rectangle. 1.
int PickBoundaryEdgeOrStartRectangle(double x, double y);
// Mode 108 release of a rectangle: the sides inside take the condition. 1.
int FinishBoundaryEdgeRectangle(double x, double y);

// A refused press (the dialog's value is not a number): the next corner pick starts afresh.
void RefuseBoundaryPick();

}  // namespace vh::definecore
