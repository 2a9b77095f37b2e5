/*
 * Finds the height of a trial slip surface at an x, by the surface's kind, and from it the base of
 * a slice. The base calculation walks down the soil lines from the ground line until one lies at
 * or below the surface, bedrock is met or the lines run out. It then adjusts the base height and
 * brings the soil number into range.
 */
#include "slope/solve/slip_surface_base.h"

#include <algorithm>
#include <cmath>

#include "slope/solve/ground_intersection.h"
#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr float kOnPoint = 0.001f;

float LineThrough(const Point2& a, const Point2& b, float x) {
    if (SegmentKind(a, b) == 0) return a.y;
    return a.y + (b.y - a.y) * (x - a.x) / AvoidZero(b.x - a.x);
}

float CircleSurfaceYAt(const TrialSurface& s, float x) {
    // The first match in this order decides: where a vertical end piece puts two points at one x,
    // the left side answers with leftEnd and the right side with rightTangent.
    for (const Point2* p : {&s.leftEnd, &s.leftTangent, &s.rightTangent, &s.rightEnd}) {
        if (std::fabs(x - p->x) <= kOnPoint) return p->y;
    }
    if (x < s.leftTangent.x) return LineThrough(s.leftEnd, s.leftTangent, x);
    if (x > s.rightTangent.x) return LineThrough(s.rightTangent, s.rightEnd, x);
    return CircleYAt(s, x);
}

float PolylineSurfaceYAt(const TrialSurface& s, float x) {
    // Stops at the first segment whose end is not left of x: with points at x 0, 10, 20 and 30, x
    // = 20 takes 10-20. An x beyond the last point extrapolates the last segment.
    int i = 0;
    while (i + 2 < s.polylineCount && s.polyline[i + 1].x < x) ++i;
    const Point2& a = s.polyline[i];
    const Point2& b = s.polyline[i + 1];
    return a.y + (b.y - a.y) * (x - a.x) / AvoidZero(b.x - a.x);
}

float LineY(const SlopeSolverProblem& p, int line, float x) {
    return SoilLineYAt(p.soilLines[static_cast<std::size_t>(line - 1)], x);
}

bool IsBedrockLine(const SlopeSolverProblem& p, int line) {
    // The number is tested first because the soils table ends at 50.
    return line > kMostSoils || p.soils[line].effectiveUnitWeight <= 0;
}

}  // namespace

float SlipSurfaceYAt(const TrialSurface& surface, float x) {
    return surface.kind == SurfaceKind::Circle ? CircleSurfaceYAt(surface, x)
                                               : PolylineSurfaceYAt(surface, x);
}

SliceBase SlipSurfaceBaseY(const SlopeSolverProblem& problem, const TrialSurface& surface, float x) {
    SliceBase base;
    base.y = SlipSurfaceYAt(surface, x);
    const int ground = GroundLineIndex(problem) + 1;
    const int lines = static_cast<int>(problem.soilLines.size());
    int line = ground;
    float stopY = 0;
    bool bedrock = false;
    for (;; ++line) {
        stopY = LineY(problem, line, x);
        base.soil = line - 1;
        if (stopY <= base.y) break;
        if (IsBedrockLine(problem, line)) {
            bedrock = true;
            break;
        }
        if (line >= lines) {
            base.soil = line;
            break;
        }
    }
    // A base below the top of bedrock runs along it.
    if (bedrock && base.y <= stopY) {
        base.y = stopY;
        base.raised = true;
        // Up a vertical step: the lines above that meet this one at x bound the same base.
        while (line > ground && std::fabs(LineY(problem, line - 1, x) - stopY) < kGeometryTolerance) {
            --line;
            --base.soil;
        }
    }
    const float groundY = LineY(problem, ground, x);
    if (base.y > groundY) base.y = groundY - kGeometryTolerance;
    // A base at or above the ground stops the walk at once with the number before the ground's, 0
    // when ground is 1, so it is lifted back to the ground's soil.
    base.soil = std::max({base.soil, 1, ground});
    base.soil = std::min(base.soil, kMostSoils);
    return base;
}

float CrackLineYAt(const SlopeSolverProblem& problem, float x) {
    return PolylineYAt(problem.tensionLine.data(), 0, kPolylineSlots, x);
}

}  // namespace vh::slope
