/*
 * Finds where a trial slip surface cuts the ground and turns those cuts into the two ends of the
 * sliding mass. IntersectSurfaceWithGround gathers the crossings in work.crossings, chooses a pair
 * and sets both the ends and the tangent points from it, or marks the surface rejected. For
 * circles ApplyProjectionsAndCracks then moves those ends, so it has to run after the
 * intersection, and CheckSurfaceEnds turns the final state into a code. ComputeSurfaceCentre
 * refills the same crossing list for its own use, so a list from an earlier call does not survive
 * it. The two projection functions share one segment search and differ in what they do with the
 * crossing.
 */
#include "slope/solve/ground_intersection.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr int kGroundSegments = kPolylineSlots - 1;  // slots 0-1 ... 50-51, extensions included

float Tan(float degrees) {
    return std::tan(degrees * kRadiansPerDegree);
}

// Without slip limits in force any x counts as inside; with them both limits themselves are
// inside.
bool Inside(const SlopeSolverProblem& problem, float x) {
    return !HasSlipLimits(problem) || (x >= problem.limitLeft && x <= problem.limitRight);
}

// The ground segment a projection from `point` at `angle` crosses, walking the whole line from the left.
// Returns 0 for none, 1 with the segment's slots in `start`, or 2 when the point lies on a qualifying
// segment's near end.
int FindProjectedSegment(const Point2* ground, Side side, const Point2& point, float angle, int& start) {
    for (int s = 0; s < kGroundSegments; ++s) {
        const Point2& a = ground[s];
        const Point2& b = ground[s + 1];
        // One end above the point is enough, because the projection may cross a segment that
        // starts below the point and rises past it.
        const bool endAbove = a.y > point.y || b.y > point.y;
        const bool onSide =
            side == Side::Left ? a.x <= point.x + kGeometryTolerance : b.x >= point.x - kGeometryTolerance;
        if (!onSide || !endAbove) continue;
        const int kind = SegmentKind(a, b);
        if (kind != 1 && kind != 3) continue;
        // This test comes before the angle test because a direction angle measured between
        // coinciding points would mean nothing.
        if (SegmentKind(side == Side::Left ? a : b, point) == 0) return 2;
        float toStart = 0, toEnd = 0;
        DirectionAngle(a, point, toStart);
        DirectionAngle(b, point, toEnd);
        // The projection crosses the segment when its angle lies between the directions to the two
        // ends. Both comparisons include equality, so a line through a vertex shared by two
        // segments is not lost between them, and the leftmost qualifying segment wins because the
        // search returns at once.
        if (toStart >= angle && angle >= toEnd) {
            start = s;
            return 1;
        }
    }
    return 0;
}

// Intersects two unbounded lines given by slope, so it relies on FindProjectedSegment having
// picked a segment the projection really crosses. The result starts as the point itself, which is
// what comes back if the intersection writes nothing. AvoidZero guards the slope of a vertical
// segment.
Point2 CrossProjection(const Point2* ground, int s, const Point2& point, float angle) {
    const Point2& a = ground[s];
    const Point2& b = ground[s + 1];
    Point2 crossing = point;
    IntersectLinesBySlope(point, Tan(angle), a, (b.y - a.y) / AvoidZero(b.x - a.x), crossing);
    return crossing;
}

// The unit is measured in x, not along the line. Angles count from the positive x direction, so a
// left projection uses 180 - angle: (10, 5) at 135 degrees on the left gives (9, 6), and at 45
// degrees on the right (11, 6).
Point2 OneUnitOn(Side side, const Point2& p, float angle) {
    if (side == Side::Left) return {p.x - 1.0f, p.y + Tan(180.0f - angle)};
    return {p.x + 1.0f, p.y + Tan(angle)};
}

// A surface through a vertex shared by two ground segments is found once for each of them.
// Comparing with the last stored crossing drops the repeat, which would otherwise form a pair of
// no width.
void AddCrossing(SurfaceWork& work, const Point2& p) {
    if (!work.crossings.empty() && SegmentKind(work.crossings.back(), p) == 0) return;
    work.crossings.push_back(p);
}

// Every crossing of the surface with the ground, segment by segment from the left. False past 400.
bool CollectGroundCrossings(const SlopeSolverProblem& problem, const TrialSurface& surface,
                            SurfaceWork& work) {
    work.crossings.clear();
    const Point2* ground = IntersectionGround(problem);
    for (int s = 0; s < kGroundSegments; ++s) {
        const Point2& a = ground[s];
        const Point2& b = ground[s + 1];
        if (SegmentKind(a, b) == 0) continue;
        if (surface.kind == SurfaceKind::Circle) {
            Point2 found[2];
            const int n = IntersectSegmentWithCircle(a, b, surface.centre, surface.radius, found);
            for (int k = 0; k < n; ++k) AddCrossing(work, found[k]);
        } else {
            for (int i = 0; i + 1 < surface.polylineCount; ++i) {
                const Point2& p = surface.polyline[i];
                const Point2& q = surface.polyline[i + 1];
                if (SegmentKind(p, q) == 0) continue;
                Point2 crossing;
                if (IntersectSlipSegments(p, q, a, b, crossing)) AddCrossing(work, crossing);
            }
        }
        // The count is tested after a whole ground segment, so the list may already hold more than
        // the limit when false is returned.
        if (static_cast<int>(work.crossings.size()) > kMostGroundCrossings) return false;
    }
    return true;
}

float SurfaceYAt(const TrialSurface& surface, float x) {
    if (surface.kind == SurfaceKind::Circle) return CircleYAt(surface, x);
    return PolylineYAt(surface.polyline, 0, surface.polylineCount, x);
}

// Takes the points by value so that they can be swapped into left-to-right order. The tangent
// points start equal to the ends; a projection later separates them.
void SetEnds(TrialSurface& surface, Point2 a, Point2 b) {
    if (b.x < a.x) std::swap(a, b);
    surface.leftEnd = surface.leftTangent = a;
    surface.rightEnd = surface.rightTangent = b;
}

}  // namespace

// The fmax holds the root at 0 when x is outside the circle, giving the centre's height instead of
// NaN. With centre (0, 10) and radius 5, x = 3 gives 10 - 4 = 6 and x = 6 gives 10.
float CircleYAt(const TrialSurface& surface, float x) {
    const float dx = surface.centre.x - x;
    return surface.centre.y - std::sqrt(std::fmax(0.0f, surface.radius * surface.radius - dx * dx));
}

// A point already on the ground is moved on from where it stands, without computing a crossing. A
// point that comes back unchanged means that no segment was found.
Point2 ProjectToGround(const SlopeSolverProblem& problem, Side side, const Point2& point, float angle) {
    const Point2* ground = IntersectionGround(problem);
    int s = 0;
    switch (FindProjectedSegment(ground, side, point, angle, s)) {
        case 1:
            return OneUnitOn(side, CrossProjection(ground, s, point, angle), angle);
        case 2:
            return OneUnitOn(side, point, angle);
        default:
            return point;
    }
}

Point2 ProjectTangentToGround(const SlopeSolverProblem& problem, Side side, const Point2& tangent,
                              float angle) {
    const Point2* ground = IntersectionGround(problem);
    int s = 0;
    switch (FindProjectedSegment(ground, side, tangent, angle, s)) {
        case 1:
            return CrossProjection(ground, s, tangent, angle);
        case 2:
            return tangent;
        default:
            // One unit outside the limit is deliberate in effect: with slip limits in force,
            // CheckSurfaceEnds gives such an end the outside-limits code unless an earlier code
            // applies.
            return side == Side::Left ? Point2{problem.limitLeft - 1.0f, tangent.y}
                                      : Point2{problem.limitRight + 1.0f, tangent.y};
    }
}

// The axis and a radius of 0 are set first, so they remain the answer when there are no crossings
// or too many.
void ComputeSurfaceCentre(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work) {
    surface.centre = surface.axis;
    surface.radius = 0;
    if (!CollectGroundCrossings(problem, surface, work) || work.crossings.empty()) return;
    const Point2 p1 = work.crossings.front();
    const Point2 p2 = work.crossings.back();
    const float ax = surface.axis.x, ay = surface.axis.y;
    surface.radius = std::hypot(ax - p1.x, ay - p1.y);
    // An axis no higher than both crossings cannot be the centre of an arc hanging below it, so
    // the midpoint replaces it: crossings (0, 8) and (20, 12) with an axis at y = 7 give (10, 10).
    // An axis at y = 9 is kept.
    if (ay <= p1.y && ay <= p2.y) {
        surface.centre = {0.5f * (p1.x + p2.x), 0.5f * (p1.y + p2.y)};
        surface.radius = std::hypot(p2.x - p1.x, p2.y - p1.y);
    }
}

int IntersectSurfaceWithGround(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work,
                               SlopeMessageSink& messages) {
    const Point2* ground = IntersectionGround(problem);
    // A fully specified polyline is used as given, so an end below the ground would leave the
    // sliding mass open there. The tolerance lets an end lie on the ground line. At least one
    // polyline point is required here.
    if (surface.kind == SurfaceKind::Polyline && surface.fullySpecified) {
        const Point2& first = surface.polyline[0];
        const Point2& last = surface.polyline[surface.polylineCount - 1];
        if (first.y < PolylineYAt(ground, 0, kPolylineSlots, first.x) - kGeometryTolerance ||
            last.y < PolylineYAt(ground, 0, kPolylineSlots, last.x) - kGeometryTolerance) {
            surface.rejected = true;
            return 1;
        }
    }
    if (!CollectGroundCrossings(problem, surface, work)) {
        messages.ShowMessage(kProblemExceedsLimit);
        return 0;
    }
    const auto& c = work.crossings;
    // A slice count of 0 or less is taken as 1 to keep the width divisions below valid.
    const float slices = static_cast<float>(problem.sliceCount > 0 ? problem.sliceCount : 1);
    // No crossing or a single touch bounds no mass. A rejected surface still returns 1, since 0 is
    // kept for the exceeded crossing limit.
    if (c.size() < 2) {
        surface.rejected = true;
        return 1;
    }
    if (c.size() == 2) {
        const int kind = SegmentKind(c[0], c[1]);
        // The width of one slice has to exceed the tolerance, not just the whole cut. Slip limits
        // are not looked at for a single pair; CheckSurfaceEnds does that later.
        if (kind == 0 || kind == 2 || std::fabs(c[1].x - c[0].x) / slices <= kGeometryTolerance) {
            surface.rejected = true;
            return 1;
        }
        SetEnds(surface, c[0], c[1]);
        return 1;
    }
    // With more crossings, neighbouring pairs compete and the one with the steepest chord wins. A
    // rise of 5 over 20 gives 0.25 and 6 over 10 gives 0.6, so the second pair is taken.
    int best = -1;
    float steepest = 0;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const Point2& a = c[i];
        const Point2& b = c[i + 1];
        if (!Inside(problem, a.x) || !Inside(problem, b.x)) continue;
        const float mid = 0.5f * (a.x + b.x);
        // Between neighbouring crossings the surface stays on one side of the ground, so the
        // midpoint tells whether the pair encloses soil or air. Written as a negation, the test
        // also skips a pair whose heights are NaN.
        if (!(SurfaceYAt(surface, mid) < PolylineYAt(ground, 0, kPolylineSlots, mid))) continue;
        const float dx = std::fabs(b.x - a.x);
        const float steepness = std::fabs(b.y - a.y) / std::fmax(dx, kGeometryTolerance);
        if (dx / slices <= kGeometryTolerance || steepness <= kGeometryTolerance) continue;
        // The strict comparison keeps the earlier pair when two are equally steep.
        if (best < 0 || steepness > steepest) {
            best = static_cast<int>(i);
            steepest = steepness;
        }
    }
    if (best < 0) {
        surface.rejected = true;
        return 1;
    }
    SetEnds(surface, c[static_cast<std::size_t>(best)], c[static_cast<std::size_t>(best) + 1]);
    return 1;
}

void ApplyProjectionsAndCracks(const SlopeSolverProblem& problem, TrialSurface& surface) {
    if (surface.kind != SurfaceKind::Circle || surface.rejected) return;
    const SlipGrid& g = problem.grid;
    const float cx = surface.centre.x, cy = surface.centre.y, r = surface.radius;
    // Captures the surface by reference, so the right-hand tests below see a left end that has
    // already been moved.
    auto between = [&](float x) { return x > surface.leftEnd.x && x < surface.rightEnd.x; };
    // Gives the point of the lower arc whose tangent runs at the given angle. With centre (50,
    // 40), radius 10 and 135 degrees, a is 45 degrees and the point is about (42.93, 32.93).
    auto leftPoint = [&](float angle) {
        const float a = (180.0f - angle) * kRadiansPerDegree;
        return Point2{cx - r * std::sin(a), cy - r * std::cos(a)};
    };
    auto rightPoint = [&](float angle) {
        const float a = angle * kRadiansPerDegree;
        return Point2{cx + r * std::sin(a), cy - r * std::cos(a)};
    };
    if (g.activeFlag != 0) {
        const Point2 t = leftPoint(g.activeAngle);
        // A tangent point outside the current ends is not on the sliding arc, so the surface is
        // left as it was. Otherwise the arc stops at the tangent point and a straight line runs on
        // to the end.
        if (between(t.x)) {
            surface.leftTangent = t;
            surface.leftEnd = ProjectTangentToGround(problem, Side::Left, t, g.activeAngle);
        }
    }
    if (g.passiveFlag != 0) {
        const Point2 t = rightPoint(g.passiveAngle);
        if (between(t.x)) {
            surface.rightTangent = t;
            surface.rightEnd = ProjectTangentToGround(problem, Side::Right, t, g.passiveAngle);
        }
    }
    // The crack belongs to the upper side, left unless direction is 1, and gives way to a
    // projection on that side. Its end stays on the arc and is not carried up to the ground.
    if (problem.tensionOption != 1 || problem.slipOption != 1) return;
    if (problem.direction != 1 && g.activeFlag == 0) {
        const Point2 p = leftPoint(problem.tensionAngle);
        if (between(p.x)) surface.leftEnd = surface.leftTangent = p;
    } else if (problem.direction == 1 && g.passiveFlag == 0) {
        const Point2 p = rightPoint(problem.tensionAngle);
        if (between(p.x)) surface.rightEnd = surface.rightTangent = p;
    }
}

// The order decides which code is reported when several apply. Rejection comes first because a
// rejected surface may have no ends set. Ends of equal height pass the movement test in both
// directions.
void CheckSurfaceEnds(const SlopeSolverProblem& problem, TrialSurface& surface) {
    const Point2& l = surface.leftEnd;
    const Point2& r = surface.rightEnd;
    if (surface.rejected) {
        surface.code = kCodeNoIntersection;
    } else if ((problem.direction != 1 && l.y < r.y) || (problem.direction == 1 && l.y > r.y)) {
        surface.code = kCodeAgainstMovement;
    } else if (problem.slipOption == 1 && (l.y > surface.centre.y || r.y > surface.centre.y)) {
        surface.code = kCodeEndAboveCentre;
    } else if (HasSlipLimits(problem) && (l.x < problem.limitLeft || r.x > problem.limitRight)) {
        surface.code = kCodeOutsideLimits;
    } else {
        surface.code = 0;
    }
}

}  // namespace vh::slope
