#pragma once
// The block surfaces of a slope problem: the intersection points of the left and right block grids and
// the numbering that joins a left point, a left angle, a right point and a right angle into one surface,
// in the order the solver generates them.
#include <vector>

#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

// The grid points of one block, numbered row by row from 1: point (i, j) is A + i (B - A) / nx +
// j (C - A) / ny for the first, second and third corner A, B, C of its BLOCK line. Empty when a corner is
// not a point of the problem.
std::vector<SlipCentre> BuildBlockPointGrid(const SlopeProblem& problem, const SlipBlockDefinition& block);

struct BlockSurfaceParts {
    int leftPoint = 0;  // 0-based grid points
    int rightPoint = 0;
    int leftAngle = 0;  // 0-based angle steps
    int rightAngle = 0;
};

// The counts the numbering works with.
struct BlockNumbering {
    int leftPoints = 1, leftAngles = 1, rightPoints = 1, rightAngles = 1;
};

BlockNumbering BlockNumberingOf(const SlopeProblem& problem);
// Surface number (1-based) and its parts; a number outside the problem's surfaces gives false.
bool SplitBlockSurfaceNumber(const BlockNumbering& n, long long number, BlockSurfaceParts& parts);
long long BlockSurfaceNumber(const BlockNumbering& n, const BlockSurfaceParts& parts);
// The projection angle of an angle step, from the first to the second angle of the block's line.
float BlockProjectionAngle(const SlipBlockDefinition& block, int step);

// Among all angle steps of the pair, the surface number with the smallest factor of `slot` below 1000
// (the first of equal factors); without any, the pair's first surface.
long long BestBlockSurface(const SlipSurfaceTables& tables, const BlockNumbering& n, int leftPoint,
                           int rightPoint, int slot);

}  // namespace vh::slope
