#include "slope/files/slope_geometry.h"

#include <cmath>

namespace vh::slope {

void LocateAnchorPoint(const ProblemTable<SlopePointRecord>& points, AnchorRecord& anchor) {
    const SlopePointRecord* inside = points.Find(anchor.insidePoint);
    if (!inside) return;
    // Set first, so that the returns below leave the bond end on the inside point.
    anchor.bondEndX = inside->x;
    anchor.bondEndY = inside->y;
    const SlopePointRecord* outside = points.Find(anchor.outsidePoint);
    if (!outside || !(anchor.bondedLength > 0)) return;
    const double dx = static_cast<double>(outside->x) - inside->x;
    const double dy = static_cast<double>(outside->y) - inside->y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) return;
    if (anchor.bondedLength > length) anchor.bondedLength = static_cast<float>(length);
    // Inside (0, 0), outside (3, 4) and a bonded length of 2 give 2 / 5 = 0.4, so the end is (1.2,
    // 1.6).
    const double along = anchor.bondedLength / length;
    anchor.bondEndX = static_cast<float>(inside->x + along * dx);
    anchor.bondEndY = static_cast<float>(inside->y + along * dy);
}

namespace {

// Where the ground is at `x` on line 1 walked from its first point: false when no segment holds x.
bool GroundAt(const SlopeProblem& problem, const LineRecord& line, int count, float x, float& y) {
    const SlopePointRecord* from = problem.points.Find(line.points[0]);
    for (int i = 1; i < count && from; ++i) {
        const SlopePointRecord* to = problem.points.Find(line.points[static_cast<std::size_t>(i)]);
        if (!to) return false;
        // Only a vertical segment or one running left to right can match, and the first match
        // wins.
        if (from->x <= x && x <= to->x) {
            // From (0, 10) to (20, 20), x = 5 gives 12.5; a vertical segment takes its first
            // point's y, which avoids a division by zero.
            y = from->x == to->x ? from->y : from->y + (x - from->x) * (to->y - from->y) / (to->x - from->x);
            return true;
        }
        from = to;
    }
    return false;
}

// Line 1's ends, or the ground points at the limit x values when `atLimits`.
int LimitMarkers(const SlopeProblem& problem, float out[4], bool atLimits) {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    int result = 1;
    const LineRecord* line = problem.lines.Find(1);
    const int count = line ? PointListCount(line->points) : 0;
    if (count == 0) return 0;
    if (const SlopePointRecord* left = problem.points.Find(line->points[0])) {
        out[0] = left->x;
        out[1] = left->y;
    } else {
        result = 0;
    }
    if (const SlopePointRecord* right =
            problem.points.Find(line->points[static_cast<std::size_t>(count - 1)])) {
        out[2] = right->x;
        out[3] = right->y;
    } else {
        result = 0;
    }
    if (!atLimits || result == 0) return result;
    float y = 0;
    // y is written only on success, so a limit off the line keeps the end set above.
    if (GroundAt(problem, *line, count, problem.limits.leftX, y)) {
        out[0] = problem.limits.leftX;
        out[1] = y;
    }
    if (GroundAt(problem, *line, count, problem.limits.rightX, y)) {
        out[2] = problem.limits.rightX;
        out[3] = y;
    }
    return result;
}

}  // namespace

int GetSlipSurfaceLimits(const SlopeProblem& problem, float out[4], bool endsOnly) {
    return LimitMarkers(problem, out, !endsOnly && problem.limits.specified != 0);
}

// Equal limits, such as both 0, span no range and give the ends.
int GetAppliedSlipSurfaceLimits(const SlopeProblem& problem, float out[4]) {
    return LimitMarkers(problem, out, problem.limits.leftX < problem.limits.rightX);
}

int StoreSlipSurfaceLimits(SlopeProblem& problem, float out[4]) {
    const int result = GetSlipSurfaceLimits(problem, out, false);
    problem.limits.leftX = out[0];
    problem.limits.rightX = out[2];
    return result;
}

}  // namespace vh::slope
