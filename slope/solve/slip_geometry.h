#pragma once
// The small plane geometry of trial slip surfaces: kinds of segments, direction angles, the guard against
// tiny divisors, crossings of segments with segments, lines and circles, and the y of a polyline at an x.
#include <cmath>

#include "slope/solve/solver_problem.h"

namespace vh::slope {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.0174532924f;

// 0 a point (both |dx| and |dy| below the tolerance), 2 vertical, 3 horizontal, 1 otherwise.
inline int SegmentKind(const Point2& a, const Point2& b) {
    const bool flatX = std::fabs(b.x - a.x) < kGeometryTolerance;
    const bool flatY = std::fabs(b.y - a.y) < kGeometryTolerance;
    if (flatX && flatY) return 0;
    if (flatX) return 2;
    if (flatY) return 3;
    return 1;
}

// Direction in degrees of the vector from `from` to `to`: 0 or 180 when it is horizontal, 90 or 270 when
// vertical, otherwise the quadrant angle (negative in the fourth quadrant). A zero vector leaves `angle`
// as it was.
void DirectionAngle(const Point2& to, const Point2& from, float& angle);

// A divisor of magnitude at most 0.00001 becomes +0.00001.
float AvoidZero(float value);

// The crossings of segment a-b with the circle, in order from a to b: 0, 1 or 2 points. A segment of zero
// length has none. Vertical segments are crossed like any other.
int IntersectSegmentWithCircle(const Point2& a, const Point2& b, const Point2& centre, float radius,
                               Point2 crossings[2]);

// The crossing of two segments, when they are not parallel (slopes within 0.00001) and it lies on both.
bool IntersectSlipSegments(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2,
                           Point2& crossing);

// The crossing of two lines given by a point and a slope; a slope above 100000 in magnitude is vertical.
bool IntersectLinesBySlope(const Point2& p, float slopeP, const Point2& q, float slopeQ, Point2& crossing);

// The y at x of a polyline of `count` slots from `first`: the segment ends at the first slot from
// first + 1 on whose x exceeds x - 0.00001 (the last segment beyond), interpolated linearly, or the mean
// of its two y when it is vertical.
float PolylineYAt(const Point2* slots, int first, int count, float x);

// The same on a soil line (slots 0..51; the extension slots answer every x within the ground's width).
float SoilLineYAt(const PolylineSlots& line, float x);

// Whether a line holds any point: the sum of |x| over its slots reaches the geometric tolerance (an unused
// line's slots are all 0). Asked for every slice, so it stops at the first slot that settles it.
bool LineHasPoints(const PolylineSlots& line);

// SoilLineYAt for x values asked in increasing order: the segment found for one x is where the search
// for the next starts (the first slot beyond x - 0.00001 can only move right as x grows).
class SoilLineWalker {
  public:
    explicit SoilLineWalker(const PolylineSlots& line) : line_(line) {}
    float YAt(float x);

  private:
    const PolylineSlots& line_;
    int end_ = 1;
};

}  // namespace vh::slope
