/*
 * Checks that the three corners of a grid or block really are upper left, lower left and lower
 * right, and reorders them on request. The corners and the computed fourth are indexed 0 to 3
 * around the parallelogram, so neighbours are one step apart modulo 4. The flatter edge at the
 * lowest corner becomes the bottom.
 */
#include "slope/define/geometry/grid_corners.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "framework/page/picking.h"
#include "slope/define/geometry/point_editing.h"

namespace vh::slope {

namespace {

struct Corner {
    double x = 0, y = 0;
};

// The edge's slope as an angle in (-90, 90]: which way it runs does not matter, only how steep it is.
double Inclination(Corner from, Corner to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Vertical edges get 90 or -90, and an edge without length -90; the caller compares absolute
    // values, so the sign has no effect.
    if (dx == 0) return dy > 0 ? 90 : -90;
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    if (degrees > 270) degrees -= 360;
    if (degrees > 90) degrees -= 180;
    return degrees;
}

bool IsEdge(int a, int b, int p, int q) {
    return (a == p && b == q) || (a == q && b == p);
}

}  // namespace

int NormalizeGridCorners(SlopeProblem& problem, SlipBlockDefinition& definition, bool apply) {
    const std::int32_t numbers[3] = {definition.upperLeft, definition.lowerLeft, definition.lowerRight};
    Corner c[4];
    for (int i = 0; i < 3; ++i) {
        const SlopePointRecord* p = problem.points.Find(numbers[i]);
        if (!p) return 1;  // an incomplete definition has no order to keep
        c[i] = {p->x, p->y};
    }
    // Completes the parallelogram: (0, 10), (0, 0), (20, 0) give (20, 10).
    c[3] = {c[2].x - c[1].x + c[0].x, c[2].y - c[1].y + c[0].y};

    int low = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].y < c[low].y) low = i;
    // When corners 0 and 1 are the same point the search stops at 0; starting from 1 keeps such a
    // flat definition in its order.
    if (low == 0 && numbers[0] == numbers[1]) low = 1;

    const int next = (low + 1) % 4, previous = (low + 3) % 4;
    const int other = std::fabs(Inclination(c[low], c[next])) > std::fabs(Inclination(c[low], c[previous]))
                          ? previous
                          : next;
    const int lowerLeft = c[other].x < c[low].x ? other : low;
    const int lowerRight = lowerLeft == low ? other : low;
    const int upperLeft = (lowerLeft + 1) % 4 == lowerRight ? (lowerLeft + 3) % 4 : (lowerLeft + 1) % 4;

    if (upperLeft == 0 && lowerLeft == 1 && lowerRight == 2) return 1;
    if (!apply) return 0;

    std::int32_t fourth = 0;
    if (upperLeft == 3 || lowerLeft == 3 || lowerRight == 3) {
        // A point already near the fourth corner is reused. Slots count from 0 and point numbers
        // from 1.
        const int found =
            vh::framework::FindNodeNear(problem.points.Slots(), 0, problem.points.Count(), c[3].x, c[3].y);
        const int slot = found >= 0 ? found : AddPoint(problem, c[3].x, c[3].y);
        if (slot < 0) return 0;
        fourth = slot + 1;
    }
    const auto number = [&](int corner) { return corner == 3 ? fourth : numbers[corner]; };
    definition.upperLeft = number(upperLeft);
    definition.lowerLeft = number(lowerLeft);
    definition.lowerRight = number(lowerRight);
    // If the new bottom is neither the old bottom nor its opposite, the sides have changed roles
    // and the counts go with them: (0, 0), (20, 0), (20, 10) gets edge 0-1 as its bottom, so x and
    // y increments swap.
    if (!IsEdge(lowerLeft, lowerRight, 1, 2) && !IsEdge(lowerLeft, lowerRight, 3, 0))
        std::swap(definition.xIncrements, definition.yIncrements);
    return 1;
}

}  // namespace vh::slope
