#pragma once
// The slope program's small point tools: Draw Points, the slip-surface axis point and points on the
// imported mesh's nodes.
namespace vh::slope {

struct SlopeProblem;

constexpr int kModeDrawPoints = 1;
constexpr int kModeSlipAxis = 2;
constexpr int kModePointsOnMesh = 12;

// Registers the three tools over the problem.
void RegisterSlopePointTools(SlopeProblem& problem);

// The axis point at the world position: a point there is taken, else one is made (snapped to the grid
// when snapping is on). 1, or 0 when no point could be made.
int PlaceSlipAxisPoint(SlopeProblem& problem, double x, double y);
// A point at the imported mesh's corner node nearest the world position. 1, or 0 for no node near.
int AddPointOnMeshNode(SlopeProblem& problem, double x, double y);

}  // namespace vh::slope
