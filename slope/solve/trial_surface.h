#pragma once
// One trial slip surface of the search: what it is (a circle, or a polyline of a fully specified or block
// surface), where it meets the ground, and the code it was rejected with.
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Factor-of-safety codes of surfaces that are not analysed.
constexpr float kCodeNoIntersection = 995.0f;  // no proper cut, too few slice sides, or no solution
constexpr float kCodeAgainstMovement = 996.0f;
constexpr float kCodeEndAboveCentre = 997.0f;
constexpr float kCodeOutsideLimits = 998.0f;

enum class SurfaceKind { Circle, Polyline };

struct TrialSurface {
    SurfaceKind kind = SurfaceKind::Circle;
    int slipNumber = 0;
    // A polyline surface: its points, slots 0..polylineCount - 1 (the last repeated in unused slots).
    const Point2* polyline = nullptr;
    int polylineCount = 0;
    bool fullySpecified = false;

    Point2 centre;  // the reported centre (the .fac columns)
    float radius = 0;
    Point2 axis;  // the moment axis: the axis point when the data has one, else the centre

    Point2 leftEnd, rightEnd;
    // Where the straight projection lines start on the circle; the ends themselves without projections.
    Point2 leftTangent, rightTangent;

    bool rejected = false;
    float code = 0;  // 0 while the surface can be analysed, else 995..998
};

// 0-based index of the ground line among the soil lines: soil line 2 when the top layer has no strength.
int GroundLineIndex(const SlopeSolverProblem& problem);
const PolylineSlots& GroundLine(const SlopeSolverProblem& problem);

// The 52 slots of the line trial surfaces meet: the tension-crack line with crack option 2, else the
// ground line.
const Point2* IntersectionGround(const SlopeSolverProblem& problem);

// Whether the data file gave slip-surface limits (the reader refuses a minimum at or above the maximum).
inline bool HasSlipLimits(const SlopeSolverProblem& problem) {
    return problem.limitLeft < problem.limitRight;
}

}  // namespace vh::slope
