/*
 * Turns a soil's strength parameters into the cohesion force, friction tangent and b coefficients
 * of one slice. The steps build on each other through the SliceState: ComputeModifiers comes
 * first, ComputeStrengthAngles uses its factors, ComputeCohesionForce needs the resulting tanPhi
 * and, for model 13, the pore pressure, and BuildSliceCoefficients reads the outcome. For a curved
 * or two-part strength line, ApplyShearNormalFunction or ApplySecondSegment then puts in the line
 * that holds at a given normal stress and builds the coefficients again.
 */
#include "slope/solve/base_strength.h"

#include <cmath>

#include "numerics/function_spline.h"
#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr float kSmallWeight = 1e-5f;

float GuardedTan(float degrees) {
    const float a = degrees * kRadiansPerDegree;
    float c = std::cos(a);
    // Near 90 degrees the cosine is held at the tolerance, so the tangent stays finite.
    if (std::fabs(c) <= kGeometryTolerance) c = kGeometryTolerance;
    return std::sin(a) / c;
}

// The modifier scales the tangent, not the angle: 30 degrees with 0.5 gives about 16.1, not 15.
float ModifiedAngle(float degrees, float modifier) {
    return std::atan(std::tan(degrees * kRadiansPerDegree) * modifier) * kDegreesPerRadian;
}

// A slice without weight gets no strength: its angles and cohesion force are set to 0.
bool HasWeight(const SliceState& s) {
    return std::fabs(s.weight) >= kSmallWeight;
}

// Function numbers are 1-based; a number outside the table or a function without points gives
// null, which the callers report as kSliceUnanalysable.
const StrengthFunction* FunctionOf(const std::vector<StrengthFunction>& table, int number) {
    if (number < 1 || number > static_cast<int>(table.size())) return nullptr;
    const StrengthFunction& f = table[static_cast<std::size_t>(number - 1)];
    return f.points.empty() ? nullptr : &f;
}

// Cohesion of the depth and datum models, held at C - Maximum (a minimum when the rate is negative).
float LimitedCohesion(float c, float rate, float cMax) {
    // A cMax of 0 means no limit. Cohesion 10 rising by 5 over a depth of 4 makes 30, and a cMax
    // of 25 holds it at 25.
    if (cMax != 0 && rate > 0 && c > cMax) return cMax;
    if (cMax != 0 && rate < 0 && c < cMax) return cMax;
    return c;
}

float DepthBelowTop(const SlopeSolverProblem& p, const SliceState& s) {
    // Line n is the top of soil n; a soil number past the last line takes the last line.
    const int line = std::min(s.soil, static_cast<int>(p.soilLines.size()));
    return SoilLineYAt(p.soilLines[static_cast<std::size_t>(line - 1)], s.mid) - s.baseY;
}

}  // namespace

// These are the only models for which ComputeCohesionForce can set a switch stress other than 0.
bool ProblemHasSecondSegments(const SlopeSolverProblem& problem) {
    for (int k = 1; k <= kMostSoils; ++k) {
        const int m = problem.soils[k].model;
        if (m == 5 || m == 11 || m == 12) return true;
    }
    return false;
}

int EvaluateAnisotropicModifier(const SlopeSolverProblem& problem, int number, float alphaDegrees,
                                float& modifier) {
    modifier = 1.0f;
    // Number 0 means the soil has no function, so the strength stays unmodified; an angle outside
    // the range, a missing function or a negative value fails the slice instead.
    if (number == 0) return kSliceDone;
    if (alphaDegrees < -90.0f || alphaDegrees > 90.0f) return kSliceUnanalysable;
    const StrengthFunction* f = FunctionOf(problem.anisotropicFunctions, number);
    if (!f) return kSliceUnanalysable;
    modifier = vh::numerics::EvaluateFunctionSpline(f->points.data(), static_cast<int>(f->points.size()),
                                                    alphaDegrees);
    return modifier < 0 ? kSliceUnanalysable : kSliceDone;
}

int ComputeModifiers(const SlopeSolverProblem& problem, SliceState& s) {
    const SoilColumns& soil = problem.soils[s.soil];
    // All three start at 1, so the ones a model does not use have no effect and nothing stays from
    // an earlier call.
    s.modifier = s.cohesionModifier = s.phiModifier = 1.0f;
    // Model 10 scales cohesion and phi by separate functions and leaves the common modifier at 1.
    if (soil.model == 10) {
        if (EvaluateAnisotropicModifier(problem, soil.function1, s.alphaDegrees, s.cohesionModifier) !=
                kSliceDone ||
            EvaluateAnisotropicModifier(problem, soil.anisotropicFunction, s.alphaDegrees, s.phiModifier) !=
                kSliceDone)
            return kSliceUnanalysable;
        return kSliceDone;
    }
    // Model 8 has its direction dependence in the blend of two strengths by base angle, so it
    // takes no function.
    if (soil.model == 8) return kSliceDone;
    return EvaluateAnisotropicModifier(problem, soil.function1, s.alphaDegrees, s.modifier);
}

void ComputeStrengthAngles(const SlopeSolverProblem& problem, SliceState& s) {
    const SoilColumns& soil = problem.soils[s.soil];
    s.phi = s.phi2 = s.phiB = 0;
    if (HasWeight(s)) {
        s.phi = soil.phi;
        s.phi2 = soil.phi2;
        s.phiB = soil.phiB;
        switch (soil.model) {
            case 8: {
                const float c2 = std::cos(s.alpha) * std::cos(s.alpha);
                const float s2 = std::sin(s.alpha) * std::sin(s.alpha);
                // The squares add up to 1, so phi moves from the soil's phi on a flat base to
                // verticalPhi on an upright one: 20 and 40 at 30 degrees give 0.75 * 20 + 0.25 *
                // 40 = 25.
                s.phi = c2 * soil.phi + s2 * soil.verticalPhi;
                break;
            }
            case 10:
                // Here the factor applies to the angle itself, unlike ModifiedAngle; phi2 and phiB
                // stay as stored.
                s.phi = s.phiModifier * soil.phi;
                break;
            case 3:
            case 4:
                break;
            default:
                if (s.modifier != 1.0f) {
                    s.phi = ModifiedAngle(s.phi, s.modifier);
                    s.phi2 = ModifiedAngle(s.phi2, s.modifier);
                    s.phiB = ModifiedAngle(s.phiB, s.modifier);
                }
                break;
        }
    }
    s.tanPhi = GuardedTan(s.phi);
    s.tanPhiB = GuardedTan(s.phiB);
}

void ComputeCohesionForce(const SlopeSolverProblem& problem, SliceState& s) {
    const SoilColumns& soil = problem.soils[s.soil];
    const float beta = s.baseLength;
    const float mod = s.modifier;
    s.cohesionForce = 0;
    // The normal stress from which the second strength segment holds. Models 11 and 12 work out
    // their own below.
    s.switchStress = soil.model == 5 ? soil.normalBreak : 0.0f;
    if (!HasWeight(s)) return;
    switch (soil.model) {
        case 6:
        case 7: {
            // Model 6 measures depth from the top of the soil at the slice's middle, model 7 from
            // a fixed level.
            const float depth = soil.model == 6 ? DepthBelowTop(problem, s) : soil.datum - s.baseY;
            const float c = LimitedCohesion(soil.cohesion + depth * soil.cohesionRate, soil.cohesionRate,
                                            soil.cohesionMax);
            s.cohesionForce = beta * c * mod;
            break;
        }
        case 8: {
            const float c2 = std::cos(s.alpha) * std::cos(s.alpha);
            const float s2 = std::sin(s.alpha) * std::sin(s.alpha);
            s.cohesionForce = beta * (c2 * soil.cohesion + s2 * soil.verticalCohesion);
            break;
        }
        case 10:
            s.cohesionForce = beta * soil.cohesion * s.cohesionModifier;
            break;
        case 11:
        case 12: {
            const float depth = soil.model == 11 ? DepthBelowTop(problem, s) : soil.datum - s.baseY;
            // Strength follows the line c + sigma * tanPhi until it reaches cu. A positive
            // cohesionRatio ties c to cu; otherwise c has its own rate with depth.
            const float cu = soil.undrainedTop + depth * soil.undrainedRate;
            const float c =
                soil.cohesionRatio > 0 ? cu * soil.cohesionRatio : soil.cohesion + depth * soil.cohesionRate;
            if (c < cu) {
                s.cohesionForce = beta * c * mod;
                // The stress at which the line reaches cu: cu 50, c 10 and tanPhi 0.5 give 80.
                // tanPhi already holds the modifier, so ComputeStrengthAngles must have run; a
                // flat line has no crossing and takes 0.
                s.switchStress =
                    std::fabs(s.tanPhi) <= kGeometryTolerance ? 0.0f : (cu * mod - c * mod) / s.tanPhi;
            } else {
                // cu is the lower strength from the start, and a switch stress of 0 brings in the
                // second segment at any sigma from 0 up.
                s.cohesionForce = beta * cu * mod;
                s.switchStress = 0;
            }
            break;
        }
        case 13: {
            // Beta times the cosine is the base's horizontal width, so this is the mean vertical
            // stress less u, which must be set by now: weight 200, width 2 and u 40 leave 60, and
            // a ratio of 0.25 makes the strength 15.
            const float normal = s.weight / AvoidZero(beta * std::cos(s.alpha)) - s.u;
            s.cohesionForce = normal * soil.tauSigmaRatio * beta * mod;
            break;
        }
        default:  // 1, 2, 5, and 3, 4, 9 whose cohesion is 0
            s.cohesionForce = beta * soil.cohesion * mod;
            break;
    }
}

void BuildSliceCoefficients(const SlopeSolverProblem& problem, SliceState& s) {
    // Friction acts on the effective normal force, so the water force's share is taken off the
    // cohesion force here. The b values are copies: after a change of tanPhi or cohesionForce this
    // must run again.
    if (s.waterForce >= 0) {
        s.cp = s.cohesionForce - s.tanPhi * s.waterForce;
    } else {
        // Suction: the unsaturated form with the pore-air pressure of the soil.
        s.cp = s.cohesionForce - s.tanPhiB * s.waterForce - (s.tanPhi - s.tanPhiB) * s.airForce;
    }
    const float k = problem.seismicHorizontal;
    const float sinA = std::sin(s.alpha), cosA = std::cos(s.alpha);
    float* b = s.b;
    b[1] = s.shearArm * s.tanPhi;
    b[2] = s.normalArm;
    b[3] = cosA * s.tanPhi;
    b[4] = sinA;
    b[5] = s.weight + s.loads.vertical;
    b[6] = s.cp * sinA;
    b[7] = cosA;
    b[8] = sinA * s.tanPhi;
    b[9] = s.cp * cosA;
    // The seismic force always adds to b[10], while the horizontal load changes sign with the
    // direction of sliding.
    b[10] = problem.directionSign > 0 ? k * s.seismicWeight + s.loads.horizontal
                                      : k * s.seismicWeight - s.loads.horizontal;
    b[11] = 0;
    // The force normal to the base from weight, seismic force and loads; it does not depend on the
    // strength. b[12] and b[13] are not written here.
    b[14] = b[15] = s.weight * cosA - k * s.seismicWeight * sinA + s.loads.normal;
}

// Replaces the curve by its tangent at sigma: the slope becomes tanPhi and the intercept the
// cohesion. With sigma 100, tau 60 and slope 0.4 the intercept is 20. A failure returns before the
// slice is changed.
int ApplyShearNormalFunction(const SlopeSolverProblem& problem, SliceState& s, float sigma) {
    const SoilColumns& soil = problem.soils[s.soil];
    const StrengthFunction* f = FunctionOf(problem.shearNormalFunctions, soil.shearNormalFunction);
    if (!f) return kSliceUnanalysable;
    const auto* points = f->points.data();
    const int n = static_cast<int>(f->points.size());
    const float beta = s.baseLength;
    float slope;
    // Under tension the tangent at zero stress is used.
    if (sigma < 0) {
        slope = vh::numerics::EvaluateFunctionSplineDerivative(points, n, 0.0f);
        s.cohesionForce = vh::numerics::EvaluateFunctionSpline(points, n, 0.0f) * beta;
    } else {
        slope = vh::numerics::EvaluateFunctionSplineDerivative(points, n, sigma);
        if (slope < 0) return kSliceUnanalysable;
        float tau = vh::numerics::EvaluateFunctionSpline(points, n, sigma);
        const float lastX = points[n - 1].x;
        // Past the last point the curve goes on as a straight line with the slope found there.
        if (sigma > lastX) tau += (sigma - lastX) * slope;
        s.cohesionForce = (tau - slope * sigma) * beta;
    }
    if (s.cohesionForce < 0) s.cohesionForce = 0;
    // phiAngle keeps the angle of the unmodified slope, while tanPhi carries the modifier.
    s.phiAngle = std::atan(slope) * kDegreesPerRadian;
    s.tanPhi = slope * s.modifier;
    s.cohesionForce = HasWeight(s) ? s.cohesionForce * s.modifier : 0.0f;
    BuildSliceCoefficients(problem, s);
    return kSliceDone;
}

// For models 5, 11 and 12 only: elsewhere the switch stress is 0 and phi2 would take over at any
// sigma from 0 up. A later, lower sigma does not bring the first segment back; the angles and the
// cohesion force must be computed again for that.
void ApplySecondSegment(const SlopeSolverProblem& problem, SliceState& s, float sigma) {
    const SoilColumns& soil = problem.soils[s.soil];
    if (s.switchStress > sigma) return;
    const float tanPhi2 = GuardedTan(s.phi2);
    const float beta = s.baseLength;
    // The new cohesion makes both segments meet at the switch stress: tanPhi 0.6, cohesion 10 and
    // a switch at 50 give a strength of 40, and with tanPhi2 0.2 the cohesion becomes 40 - 10 =
    // 30.
    s.cohesionForce =
        HasWeight(s)
            ? ((s.tanPhi * s.switchStress + s.cohesionForce / AvoidZero(beta)) - tanPhi2 * s.switchStress) *
                  beta
            : 0.0f;
    s.tanPhi = tanPhi2;
    s.phiAngle = soil.phi2;
    BuildSliceCoefficients(problem, s);
}

}  // namespace vh::slope
