/*
 * Works out a slice's base angle, length and moment arms from the slip surface's height at its two
 * sides. The right side's height is left in `side` for the next slice, so slices sharing one
 * `side` must come in order from left to right to benefit. The angle must be set before the arms,
 * which are measured from the base's normal.
 */
#include "slope/solve/slice_base_geometry.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"
#include "slope/solve/slip_surface_base.h"

namespace vh::slope {

namespace {

// The single-precision constants of the arms, kept as the arithmetic has always used them.
constexpr float kHalfPi = 1.570796313445772f;
constexpr float kPi = 3.141592626891544f;
constexpr float kVerticalThreshold = 1e-6f;

}  // namespace

int ComputeSliceBaseGeometry(const SlopeSolverProblem& problem, const TrialSurface& surface,
                             SliceState& slice, SideBaseY* side) {
    // Exact equality is enough because LayOutSlices copies one slice's right x unchanged into the
    // next one's left.
    const bool shared = side && side->known && side->x == slice.left;
    const float yLeft = shared ? side->y : SlipSurfaceBaseY(problem, surface, slice.left).y;
    const float yRight = SlipSurfaceBaseY(problem, surface, slice.right).y;
    if (side) *side = {true, slice.right, yRight};
    const bool rightToLeft = problem.directionSign > 0;
    const float dy = yLeft - yRight;
    const float dx = slice.right - slice.left;
    slice.alpha = std::atan(dy / AvoidZero(dx));
    if (rightToLeft) slice.alpha = -slice.alpha;
    slice.alphaDegrees = slice.alpha * kDegreesPerRadian;
    const float chord = std::sqrt(dx * dx + dy * dy);
    const Point2& axis = surface.axis;
    if (axis.y < slice.baseY) return kSliceUnanalysable;
    slice.weightArm = axis.x - slice.mid;
    if (rightToLeft) slice.weightArm = -slice.weightArm;
    const bool arc = surface.kind == SurfaceKind::Circle && !slice.baseRaised &&
                     problem.grid.activeFlag == 0 && problem.grid.passiveFlag == 0;
    if (arc) {
        const float r = surface.radius;
        // For r = 10 and chord 10 this is 20 * asin(0.5) = 10.472; fmin keeps a chord rounded past
        // the diameter inside asin's domain.
        slice.baseLength = 2.0f * r * std::asin(std::fmin(1.0f, chord / AvoidZero(2.0f * r)));
    } else {
        slice.baseLength = chord;
    }
    if (arc && !problem.axisDefined) {
        slice.shearArm = surface.radius;
        slice.normalArm = 0;
        return kSliceDone;
    }
    const float ax = axis.x - slice.mid;
    const float ay = axis.y - slice.baseY;
    const float rho = std::sqrt(ax * ax + ay * ay);
    float thetaA = kHalfPi;
    if (std::fabs(ax) > kVerticalThreshold) {
        thetaA = std::fabs(std::atan(ay / ax));
        if (axis.x < slice.mid) thetaA = kPi - thetaA;
    }
    // Angle between the base's normal and the line to the axis: with the axis straight above and
    // alpha 0, delta is 0, so shearArm is rho and normalArm 0.
    const float delta = rightToLeft ? thetaA - (kHalfPi + slice.alpha) : (kHalfPi - slice.alpha) - thetaA;
    slice.shearArm = rho * std::cos(delta);
    slice.normalArm = rho * std::sin(delta);
    return kSliceDone;
}

}  // namespace vh::slope
