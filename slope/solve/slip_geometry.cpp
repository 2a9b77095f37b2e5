/*
 * Provides the plane geometry for slip surfaces and soil lines: direction angles, crossings of
 * segments, lines and circles, and heights along polylines. Crossings are computed in double and
 * returned in float; when there is none, the output is left alone. The height lookups share
 * YOnSegmentEndingAt but find the segment differently: PolylineYAt searches from the start on each
 * call, while SoilLineWalker goes on from where it stopped.
 */
#include "slope/solve/slip_geometry.h"

#include <cmath>

namespace vh::slope {

namespace {

constexpr double kVerticalSlope = 100000.0;

// Tests the segment's bounding box, not the distance to it, so it suits points already computed to
// lie on the segment's line. The tolerance keeps crossings at the ends and on flat or vertical
// segments.
bool OnSegment(double x, double y, const Point2& a, const Point2& b) {
    const double tol = kGeometryTolerance;
    return x >= std::fmin(a.x, b.x) - tol && x <= std::fmax(a.x, b.x) + tol &&
           y >= std::fmin(a.y, b.y) - tol && y <= std::fmax(a.y, b.y) + tol;
}

// The slope of a segment, with a zero-length run replaced by 0.00001.
double SegmentSlope(const Point2& a, const Point2& b) {
    double run = static_cast<double>(b.x) - a.x;
    if (std::fabs(run) < kGeometryTolerance) run = kGeometryTolerance;
    return (static_cast<double>(b.y) - a.y) / run;
}

}  // namespace

// When the points coincide, angle keeps its earlier value, so it must hold a usable one before the
// call. Straight down gives 270, but dx 1 and dy -1 give -45.
void DirectionAngle(const Point2& to, const Point2& from, float& angle) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const bool flatX = std::fabs(dx) < kGeometryTolerance;
    const bool flatY = std::fabs(dy) < kGeometryTolerance;
    if (flatX && flatY) return;
    if (flatY) {
        angle = dx > 0 ? 0.0f : 180.0f;
        return;
    }
    if (flatX) {
        angle = dy > 0 ? 90.0f : 270.0f;
        return;
    }
    const float a = std::atan(std::fabs(dy / dx)) * kDegreesPerRadian;
    if (dx > 0 && dy > 0) {
        angle = a;
    } else if (dx < 0 && dy > 0) {
        angle = 180.0f - a;
    } else if (dx < 0) {
        angle = 180.0f + a;
    } else {
        angle = -a;
    }
}

float AvoidZero(float value) {
    // A tiny negative value also becomes the positive tolerance, so the sign can change.
    return std::fabs(value) <= kGeometryTolerance ? kGeometryTolerance : value;
}

int IntersectSegmentWithCircle(const Point2& a, const Point2& b, const Point2& centre, float radius,
                               Point2 crossings[2]) {
    // Along the segment, P(t) = a + t (b - a), t in [0, 1]: a quadratic in t.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double qa = dx * dx + dy * dy;
    if (SegmentKind(a, b) == 0 || qa <= 0) return 0;
    const double fx = static_cast<double>(a.x) - centre.x;
    const double fy = static_cast<double>(a.y) - centre.y;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - static_cast<double>(radius) * radius;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    const double ts[2] = {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)};
    int count = 0;
    // A zero root is a touch and counts once. The smaller t comes first, so crossings run from a
    // to b: for (0,0) to (10,0), centre (5,3) and radius 5, t is 0.1 and 0.9.
    for (int k = 0; k < (root > 0 ? 2 : 1); ++k) {
        const double x = a.x + ts[k] * dx;
        const double y = a.y + ts[k] * dy;
        if (!OnSegment(x, y, a, b)) continue;
        crossings[count++] = {static_cast<float>(x), static_cast<float>(y)};
    }
    return count;
}

bool IntersectSlipSegments(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2,
                           Point2& crossing) {
    if (std::fabs(SegmentSlope(a1, a2) - SegmentSlope(b1, b2)) < kGeometryTolerance) return false;
    const double rx = static_cast<double>(a2.x) - a1.x, ry = static_cast<double>(a2.y) - a1.y;
    const double sx = static_cast<double>(b2.x) - b1.x, sy = static_cast<double>(b2.y) - b1.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) return false;
    const double t =
        ((static_cast<double>(b1.x) - a1.x) * sy - (static_cast<double>(b1.y) - a1.y) * sx) / den;
    const double x = a1.x + t * rx;
    const double y = a1.y + t * ry;
    // Nothing limits t to 0..1 above; these tests confine the point to both segments.
    if (!OnSegment(x, y, a1, a2) || !OnSegment(x, y, b1, b2)) return false;
    crossing = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool IntersectLinesBySlope(const Point2& p, float slopeP, const Point2& q, float slopeQ, Point2& crossing) {
    const bool verticalP = std::fabs(slopeP) > kVerticalSlope;
    const bool verticalQ = std::fabs(slopeQ) > kVerticalSlope;
    if (verticalP && verticalQ) return false;
    if (!verticalP && !verticalQ && std::fabs(slopeP - slopeQ) < kGeometryTolerance) return false;
    double x, y;
    // A vertical line fixes x by itself, so y comes from the other line's slope.
    if (verticalP) {
        x = p.x;
        y = q.y + static_cast<double>(slopeQ) * (x - q.x);
    } else if (verticalQ) {
        x = q.x;
        y = p.y + static_cast<double>(slopeP) * (x - p.x);
    } else {
        // Sets the two line equations equal: slope 1 through (0,0) and slope -1 through (4,0) give
        // x = 4 / 2 = 2.
        x = (static_cast<double>(q.y) - p.y + static_cast<double>(slopeP) * p.x -
             static_cast<double>(slopeQ) * q.x) /
            (static_cast<double>(slopeP) - slopeQ);
        y = p.y + static_cast<double>(slopeP) * (x - p.x);
    }
    crossing = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

namespace {

float YOnSegmentEndingAt(const Point2* slots, int end, float x) {
    const Point2& a = slots[end - 1];
    const Point2& b = slots[end];
    const float run = b.x - a.x;
    if (std::fabs(run) < kGeometryTolerance) return 0.5f * (a.y + b.y);
    return a.y + (b.y - a.y) * (x - a.x) / run;
}

}  // namespace

// Needs a count of at least 2. A vertex belongs to the segment ending at it: with vertices at x 0,
// 5 and 10, asking at 5 uses the first segment. Beyond the ends, the first or last segment is
// extended.
float PolylineYAt(const Point2* slots, int first, int count, float x) {
    const int last = first + count - 1;
    int end = first + 1;
    while (end < last && !(slots[end].x > x - kGeometryTolerance)) ++end;
    return YOnSegmentEndingAt(slots, end, x);
}

// The search never steps back, so x must not fall from call to call; a smaller x would be read off
// a later segment's extension.
float SoilLineWalker::YAt(float x) {
    while (end_ < kPolylineSlots - 1 && !(line_[static_cast<std::size_t>(end_)].x > x - kGeometryTolerance))
        ++end_;
    return YOnSegmentEndingAt(line_.data(), end_, x);
}

// The x values alone decide, so a line whose points all have x near 0 counts as empty.
bool LineHasPoints(const PolylineSlots& line) {
    // A sum of magnitudes never falls, so the first partial sum at the tolerance decides as the whole would.
    float sum = 0;
    for (const Point2& p : line) {
        sum += std::fabs(p.x);
        if (sum >= kGeometryTolerance) return true;
    }
    return false;
}

// All slots take part, so what fills those after the last point decides the height beyond it.
float SoilLineYAt(const PolylineSlots& line, float x) {
    return PolylineYAt(line.data(), 0, kPolylineSlots, x);
}

}  // namespace vh::slope
