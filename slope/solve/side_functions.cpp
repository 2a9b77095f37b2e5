#include "slope/solve/side_functions.h"

#include <algorithm>
#include <cmath>

#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr float kSidePi = 3.1415927f;
constexpr float kLeastPositive = 1e-5f;

// Linear interpolation in points[0..count-1] on the first segment whose right point has x >= x; the first
// segment before the first point and the last one beyond the last point.
float Interpolate(const Point2* points, int count, float x) {
    if (count < 2) return count == 1 ? points[0].y : 0.0f;
    int end = 1;
    while (end < count - 1 && points[end].x < x) ++end;
    const Point2& a = points[end - 1];
    const Point2& b = points[end];
    return a.y + (b.y - a.y) * (x - a.x) / AvoidZero(b.x - a.x);
}

float GroundSlopeAcross(const SlopeSolverProblem& problem, const SliceState& slice) {
    const PolylineSlots& ground = GroundLine(problem);
    const float b = slice.width;
    const float rise = SoilLineYAt(ground, slice.mid + 0.5f * b) - SoilLineYAt(ground, slice.mid - 0.5f * b);
    return rise / AvoidZero(b) * problem.directionSign;
}

}  // namespace

float FiniteElementSideFunction(const SlopeSolverProblem& problem, const TrialSurface& surface,
                                const SliceState& slice) {
    const Point2 crest = problem.sidePoints[0];
    const Point2 toe = problem.sidePoints[1];
    const float height = AvoidZero(std::fabs(crest.y - toe.y));
    const float run = std::fabs(toe.x - crest.x);
    const float omega = std::fabs(slice.right - 0.5f * (crest.x + toe.x)) / height;
    const float depth = (surface.radius - (surface.centre.y - std::max(crest.y, toe.y))) / height;
    float thetaRadians = std::atan(height / AvoidZero(run));
    if (thetaRadians < kLeastPositive) thetaRadians = kLeastPositive;
    const float theta = thetaRadians * kDegreesPerRadian;
    const float tanTheta = std::tan(thetaRadians);
    float p, m, a;
    if (run <= 0.001f * slice.width || theta > 85.0f) {
        const bool atCrest = (crest.y < toe.y && surface.leftEnd.x == crest.x) ||
                             (crest.y >= toe.y && surface.rightEnd.x == toe.x);
        if (atCrest) {
            p = 1.65f;
            m = -1.65f;
            a = 0.818f;
        } else {
            p = 1.3f;
            m = -2.0f;
            a = depth >= 1.18f ? 1.2657f * std::exp(-0.5157f * depth) : 14.6084f * std::exp(-2.5852f * depth);
        }
    } else if (theta <= 45.0f) {
        p = 2.0f * std::cos(thetaRadians) / AvoidZero(std::sin(thetaRadians));
        // Below about 0.6 and 2.7 degrees the fitted terms turn negative: they are held at the smallest
        // positive value, as the steeper branches hold theirs, so that the power and f stay real and not
        // negative on flat ground.
        m = -0.5f * std::pow(std::max(0.0393f * theta - 0.0242f, kLeastPositive), p);
        a = std::max(0.0137f * theta - 0.0366f, kLeastPositive) *
            std::exp((depth - 1.0f) * (-0.661f * tanTheta - 0.1508f));
    } else if (depth >= 1.5f) {
        p = 2.0f;
        m = -2.0f;
        a = std::max(0.0096f * theta + 0.367f, kLeastPositive) * std::exp(-0.8164f * (depth - 1.0f));
    } else {
        p = 2.0f;
        const float t = 0.0884f * theta - 2.2394f;
        m = -0.5f * t * t;
        a = std::max(0.0325f * theta - 0.6629f, kLeastPositive) *
            std::exp((depth - 1.0f) * (-0.661f * tanTheta - 0.1508f));
    }
    // On nearly flat ground M underflows to 0 while omega^P overflows: the term is then 0, not 0 x inf.
    const float power = std::pow(omega, p);
    return a * std::exp(m == 0.0f ? 0.0f : m * power);
}

float EvaluateSideFunction(const SlopeSolverProblem& problem, const TrialSurface& surface,
                           const SliceState& slice) {
    const float left = surface.leftEnd.x, right = surface.rightEnd.x;
    const float x = (slice.right - left) / AvoidZero(right - left);
    const Point2* given = problem.sidePoints.data();
    switch (problem.sideFunction) {
        case 1:
            return 1.0f;
        case 2:
            return std::sin(kSidePi * x);
        case 3: {
            const float g = Interpolate(given, 2, x);
            return g + (1.0f - g) * std::sin(kSidePi * x);
        }
        case 4:
            return Interpolate(given, 4, x);
        case 5: {
            int count = 1;
            while (count < kSideFunctionPoints && std::fabs(given[count].x) >= kGeometryTolerance) ++count;
            return Interpolate(given, count, x);
        }
        case 6:
            return std::fabs(surface.rightEnd.y - surface.leftEnd.y) / AvoidZero(right - left);
        case 7:
            return GroundSlopeAcross(problem, slice);
        case 8:
            // The mean of the ground's and the base's slopes.
            return 0.5f * (GroundSlopeAcross(problem, slice) + std::tan(slice.alpha));
        case 9:
            return FiniteElementSideFunction(problem, surface, slice);
        default:
            return 1.0f;
    }
}

}  // namespace vh::slope
