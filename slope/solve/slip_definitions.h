#pragma once
// What the solver derives from the grid of slip centres and the two slip blocks as soon as they are read:
// the steps between trial positions, the slopes of their edges and the number of block surfaces.
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// The most block surfaces a problem may ask for: two tables of that many polylines are made for them.
constexpr long long kMostBlockSurfaces = 100000;

void DeriveGridSteps(SlipGrid& grid);
void DeriveBlockSteps(SlipBlock& block);

// The product of (increments + 1) over both blocks' x, y and angle increments; -1 when an increment is
// negative or the product exceeds kMostBlockSurfaces.
long long BlockSurfaceCount(const SlipBlock& left, const SlipBlock& right);

// Whether the projection angles lie in the ranges of the direction of movement (1 right to left).
bool LeftAngleInRange(float angle, int direction);
bool RightAngleInRange(float angle, int direction);

}  // namespace vh::slope
