/*
 * Puts the corners of the slip radius area into a consistent order and finds the top corners of
 * that area and of the slip blocks. RefreshRadiusCorners drives the radius work: it uncrosses the
 * outline, turns it counter-clockwise if it is convex, and then picks the top corners. The corner
 * arrays run round the outline as upper-left, lower-left, lower-right, upper-right, and the tests
 * depend on that order. Decisions are made on page positions, with y up, and swaps are written
 * straight into the problem.
 */
#include "slope/define/geometry/slip_corners.h"

#include <algorithm>
#include <utility>

#include "framework/page/page_state.h"
#include "framework/page/turn_direction.h"

namespace vh::slope {

namespace {

// A number with no point behind it gives (0, 0); AnyMissing catches just the number 0.
vh::Point PageOf(const SlopeProblem& problem, std::int32_t number) {
    const SlopePointRecord* p = problem.points.Find(number);
    return p ? vh::framework::WorldToPage(p->x, p->y, 1) : vh::Point{};
}

// -1 for a counter-clockwise turn on the page (y up), +1 clockwise, 0 on one line.
int Turn(vh::Point a, vh::Point b, vh::Point c) {
    return vh::framework::GetTurnDirection(a, b, c);
}

bool AnyMissing(const std::int32_t* corners, int count) {
    for (int i = 0; i < count; ++i)
        if (corners[i] == 0) return true;
    return false;
}

bool SamePosition(vh::Point a, vh::Point b) {
    return a.x == b.x && a.y == b.y;
}

// Opposite turns cancel to 0, so each segment must have the other's ends on either side. An end
// that merely touches gives 0 plus 1 or -1 and is no crossing, but four points on one line do
// count as one.
bool SegmentsCross(vh::Point a, vh::Point b, vh::Point c, vh::Point d) {
    return Turn(a, b, c) + Turn(a, b, d) == 0 && Turn(c, d, a) + Turn(c, d, b) == 0;
}

}  // namespace

bool IsFirstTurnCounterClockwise(const SlopeProblem& problem, const std::int32_t* corners, int count) {
    if (count < 3 || AnyMissing(corners, count)) return false;
    for (int i = 1; i <= count; ++i) {
        const int t = Turn(PageOf(problem, corners[i - 1]), PageOf(problem, corners[i % count]),
                           PageOf(problem, corners[(i + 1) % count]));
        // Straight corners say nothing about direction, so the first real turn decides.
        if (t != 0) return t == -1;
    }
    return false;
}

bool IsConvexQuadrilateral(const SlopeProblem& problem, const std::int32_t* corners, int count) {
    if (count < 3 || AnyMissing(corners, count)) return false;
    int previous = 0, turning = 0;
    for (int i = 0; i < count; ++i) {
        const int t = Turn(PageOf(problem, corners[i]), PageOf(problem, corners[(i + 1) % count]),
                           PageOf(problem, corners[(i + 2) % count]));
        if (t != 0 && previous != 0 && t != previous) return false;
        if (t != 0) ++turning;
        previous = t;
    }
    // Two turns are enough to admit an outline with two coinciding corners: a, a, b, c turns at b
    // and c alone. Four corners on one line have no turn and fail.
    return turning >= 2;
}

void FindTopCornerPoints(const SlopeProblem& problem, const std::int32_t* corners, int count,
                         std::int32_t& left, std::int32_t& right) {
    if (count < 1 || AnyMissing(corners, count)) return;
    int least = PageOf(problem, corners[0]).x, most = least;
    for (int i = 1; i < count; ++i) {
        const int x = PageOf(problem, corners[i]).x;
        least = std::min(least, x);
        most = std::max(most, x);
    }
    int leftY = 0, rightY = 0;
    bool haveLeft = false, haveRight = false;
    for (int i = 0; i < count; ++i) {
        const vh::Point p = PageOf(problem, corners[i]);
        // Corners less than 2 units from the extreme x count as level with it, and the highest of
        // them wins. With corners at (100, 50) and (101, 80) the left one is the second, while one
        // at x = 102 would not compete.
        if (p.x < least + 2 && (!haveLeft || p.y > leftY)) {
            left = corners[i];
            leftY = p.y;
            haveLeft = true;
        }
        if (p.x > most - 2 && (!haveRight || p.y > rightY)) {
            right = corners[i];
            rightY = p.y;
            haveRight = true;
        }
    }
}

std::array<std::int32_t, 4> NormalizeRadiusCorners(SlopeProblem& problem) {
    SlipRadiusDefinition& r = problem.radius;
    if (r.upperLeft != 0 && r.lowerLeft != 0 && r.lowerRight != 0 && r.upperRight != 0) {
        const vh::Point ul = PageOf(problem, r.upperLeft), ll = PageOf(problem, r.lowerLeft);
        const vh::Point lr = PageOf(problem, r.lowerRight), ur = PageOf(problem, r.upperRight);
        // If the two side edges cross, the lower corners are swapped; if the bottom and top edges
        // cross, the right-hand corners are. With ul (0, 10), ll (10, 0), lr (0, 0) and ur (10,
        // 10) the sides cross at (5, 5), and the swap puts ll at (0, 0). Edges without length are
        // not tested.
        if (SamePosition(ul, ll) || SamePosition(lr, ur) || !SegmentsCross(ul, ll, lr, ur)) {
            if (!SamePosition(ll, lr) && !SamePosition(ur, ul) && SegmentsCross(ll, lr, ur, ul))
                std::swap(r.lowerRight, r.upperRight);
        } else {
            std::swap(r.lowerLeft, r.lowerRight);
        }
    }
    return {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight};
}

void RefreshRadiusCorners(SlopeProblem& problem) {
    std::array<std::int32_t, 4> corners = NormalizeRadiusCorners(problem);
    if (IsConvexQuadrilateral(problem, corners.data(), 4) &&
        !IsFirstTurnCounterClockwise(problem, corners.data(), 4)) {
        // Swapping the two neighbours of the upper-left corner reverses the direction round the
        // outline and keeps its start. The local array must be reloaded, as the swap changes the
        // problem's fields alone.
        std::swap(problem.radius.upperRight, problem.radius.lowerLeft);
        corners = {problem.radius.upperLeft, problem.radius.lowerLeft, problem.radius.lowerRight,
                   problem.radius.upperRight};
    }
    FindTopCornerPoints(problem, corners.data(), 4, problem.radius.topLeft, problem.radius.topRight);
}

// Side 0 looks along the least x, any other value along the greatest. An incomplete block returns
// 0 and leaves topCorner unchanged.
int FindBlockTopCorner(SlopeProblem& problem, int side) {
    SlipBlockDefinition& b = side == 0 ? problem.leftBlock : problem.rightBlock;
    if (b.upperLeft == 0 || b.lowerLeft == 0 || b.lowerRight == 0) return 0;
    const vh::Point ul = PageOf(problem, b.upperLeft), ll = PageOf(problem, b.lowerLeft);
    const vh::Point lr = PageOf(problem, b.lowerRight);
    // The fourth corner completes the parallelogram and has index 3. With ul (0, 10), ll (0, 0)
    // and lr (20, 5) it is (20, 15), which beats lr as the top of a right block, so the result is
    // 3.
    const vh::Point corners[4] = {ul, ll, lr, {lr.x + ul.x - ll.x, lr.y + ul.y - ll.y}};
    int m = corners[0].x;
    for (const vh::Point& c : corners) m = side == 0 ? std::min(m, c.x) : std::max(m, c.x);
    int top = -1;
    for (int i = 0; i < 4; ++i) {
        if (corners[i].x <= m - 2 || corners[i].x >= m + 2) continue;
        if (top < 0 || corners[i].y > corners[top].y) top = i;
    }
    b.topCorner = top;
    return top;
}

}  // namespace vh::slope
