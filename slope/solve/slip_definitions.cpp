/*
 * Derives trial-position steps and edge slopes for the slip grid and blocks, counts block surfaces
 * and checks projection angles. Grid and blocks share DeriveEdges, whose results go back into the
 * object the corners came from, so the steps must be derived again whenever corners or increments
 * change. The count and the angle checks change nothing.
 */
#include "slope/solve/slip_definitions.h"

#include <cmath>

namespace vh::slope {

namespace {

// value / divisor, or 0 when the divisor is too small to divide by.
float GuardedRatio(float value, float divisor) {
    return std::fabs(divisor) <= kGeometryTolerance ? 0.0f : value / divisor;
}

// A length of 20 in 4 increments steps by 5 and gives five positions.
float StepOf(float length, int increments) {
    return increments < 1 ? 0.0f : length / static_cast<float>(increments);
}

template <typename Corners>
void DeriveEdges(const Corners& c, float& xStep, float& yStep, float& bottomSlope, float& leftInverseSlope) {
    xStep = StepOf(c.lowerRight.x - c.lowerLeft.x, c.xIncrements);
    // A single-point grid has no y increments either: its step is 0, never 0 / 0.
    yStep = StepOf(c.upperLeft.y - c.lowerLeft.y, c.yIncrements);
    bottomSlope = GuardedRatio(c.lowerRight.y - c.lowerLeft.y, c.lowerRight.x - c.lowerLeft.x);
    // Run over rise, unlike the bottom edge, so a vertical left edge gives a plain 0.
    leftInverseSlope = GuardedRatio(c.upperLeft.x - c.lowerLeft.x, c.upperLeft.y - c.lowerLeft.y);
}

}  // namespace

void DeriveGridSteps(SlipGrid& g) {
    DeriveEdges(g, g.xStep, g.yStep, g.bottomSlope, g.leftInverseSlope);
}

void DeriveBlockSteps(SlipBlock& b) {
    DeriveEdges(b, b.xStep, b.yStep, b.bottomSlope, b.leftInverseSlope);
    b.angleStep = StepOf(b.endAngle - b.startAngle, b.angleIncrements);
}

long long BlockSurfaceCount(const SlipBlock& left, const SlipBlock& right) {
    const int increments[] = {left.xIncrements,  left.yIncrements,  left.angleIncrements,
                              right.xIncrements, right.yIncrements, right.angleIncrements};
    long long count = 1;
    for (int n : increments) {
        if (n < 0) return -1;
        // Each factor is checked before it multiplies, so the product never overflows.
        if (static_cast<long long>(n) + 1 > kMostBlockSurfaces) return -1;
        // An increment count n stands for n + 1 positions: 4, 4 and 2 in both blocks give 75 * 75
        // = 5625 surfaces.
        count *= static_cast<long long>(n) + 1;
        if (count > kMostBlockSurfaces) return -1;
    }
    return count;
}

bool LeftAngleInRange(float angle, int direction) {
    // Both bounds count as inside, and any direction other than 1 takes the second range.
    return direction == 1 ? angle >= 120.0f && angle <= 180.0f : angle >= 100.0f && angle <= 135.0f;
}

bool RightAngleInRange(float angle, int direction) {
    return direction == 1 ? angle >= 45.0f && angle <= 80.0f : angle >= 0.0f && angle <= 60.0f;
}

}  // namespace vh::slope
