#pragma once
// The order of the slip-surface corners on the page: the radius quadrilateral made a simple polygon that
// turns counter-clockwise, its two top corners, and the corner a block's surfaces and angle symbol start
// from. Every editor of these definitions runs them after a change, so the painter, the hit tests and
// the solver's search always see one order.
#include <array>
#include <cstdint>

#include "slope/files/slope_problem.h"

namespace vh::slope {

// Page positions come from the points' world coordinates through the page mapping.
bool IsFirstTurnCounterClockwise(const SlopeProblem& problem, const std::int32_t* corners, int count);
bool IsConvexQuadrilateral(const SlopeProblem& problem, const std::int32_t* corners, int count);
// Leaves left and right untouched when a corner is 0.
void FindTopCornerPoints(const SlopeProblem& problem, const std::int32_t* corners, int count,
                         std::int32_t& left, std::int32_t& right);

// Uncrosses the radius quadrilateral; the corners in the order upper-left, lower-left, lower-right,
// upper-right.
std::array<std::int32_t, 4> NormalizeRadiusCorners(SlopeProblem& problem);
// Uncrosses the radius, turns a convex one counter-clockwise and stores its top corners.
void RefreshRadiusCorners(SlopeProblem& problem);
// side 0 the left block, 1 the right: the index (0-3) of its top corner, stored; 0 with nothing changed
// when a corner is missing.
int FindBlockTopCorner(SlopeProblem& problem, int side);

}  // namespace vh::slope
