/*
 * Turns mesh stresses into slice base forces and sums them into one factor. For each slice the
 * stresses at the base centre are rotated to the base plane, multiplied by the base length, and
 * the normal force then sets the strength. The slice analysis gets its normal force through the
 * same interpolation, so both work from the same N. The mesh lookup takes the problem as mutable,
 * so slices are handled one after another.
 */
#include "slope/solve/finite_element_stress.h"

#include <cmath>

namespace vh::slope {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kSmallShear = 1e-5f;

}  // namespace

BaseStress RotateStressToBase(const PointStresses& st, float alphaDegrees, float directionSign) {
    // A flat base (α = 0) gives 2θ = ∓180°, so cos is -1 and the normal stress becomes mean - half
    // = σy, with shear -τxy.
    const float theta = directionSign > 0 ? alphaDegrees - 90.0f : 90.0f - alphaDegrees;
    const float twoTheta = 2.0f * theta * kRadiansPerDegree;
    const float c = std::cos(twoTheta), s = std::sin(twoTheta);
    const float mean = 0.5f * (st.sx + st.sy), half = 0.5f * (st.sx - st.sy);
    BaseStress result;
    result.normal = mean + half * c + st.txy * s;
    result.shear = st.txy * c - half * s;
    return result;
}

SliceBaseForces InterpolateBaseStress(SlopeSolverProblem& problem, const SliceState& slice,
                                      SlopeMessageSink& messages) {
    SliceBaseForces f;
    f.stresses = MeshStressesAt(problem, slice.mid, slice.baseY, messages);
    const BaseStress base = RotateStressToBase(f.stresses, slice.alphaDegrees, problem.directionSign);
    f.normal = base.normal * slice.baseLength;
    f.shear = base.shear * slice.baseLength;
    if (problem.direction == 1) f.shear = -f.shear;
    return f;
}

float MeshBaseStressSource::BaseNormalForce(const SliceState& slice) {
    return InterpolateBaseStress(problem_, slice, messages_).normal;
}

// With N = 100, tanPhi = 0.5, cohesion force 20 and water force 30, the u >= 0 branch gives 50 +
// 20 - 15 = 55.
float FiniteElementBaseStrength(const SliceState& s, float normal) {
    if (s.u >= 0) return normal * s.tanPhi + s.cohesionForce - s.waterForce * s.tanPhi;
    return s.cohesionForce + (normal - s.airForce) * s.tanPhi + (s.airForce - s.waterForce) * s.tanPhiB;
}

int SolveFiniteElementStressMethod(SlopeSolverProblem& problem, const SurfaceAnalysis& analysis,
                                   SlopeMessageSink& messages, float& factor,
                                   std::vector<SliceRecord>* records, const std::atomic<bool>* running) {
    float sumStrength = 0, sumShear = 0;
    for (std::size_t i = 0; i < analysis.slices.size(); ++i) {
        if (running && !running->load()) return kStressMethodStopped;
        const SliceState& s = analysis.slices[i];
        const SliceBaseForces base = InterpolateBaseStress(problem, s, messages);
        const float strength = FiniteElementBaseStrength(s, base.normal);
        // Keeps the local factor's divisor away from zero; the sign is dropped, so -3e-6 counts as
        // +1e-5.
        const float shear = std::fabs(base.shear) < kSmallShear ? kSmallShear : base.shear;
        sumStrength += strength;
        sumShear += shear;
        if (records && i < records->size()) {
            SliceStressForces& r = (*records)[i].stress;
            r.sigmaX = base.stresses.sx;
            r.sigmaY = base.stresses.sy;
            r.tauXY = base.stresses.txy;
            r.normal = base.normal;
            r.phiAngle = s.phiAngle;
            r.cohesion = s.cohesion;
            r.strength = strength;
            r.shearMob = shear;
            r.localFactor = std::fabs(strength / shear);
        }
    }
    // Shears of opposite sign can still cancel in the sum; `factor` is then left unwritten, though
    // the records are already filled.
    if (std::fabs(sumShear) < kSmallShear) return kStressMethodNoSolution;
    factor = sumStrength / sumShear;
    return kStressMethodDone;
}

}  // namespace vh::slope
