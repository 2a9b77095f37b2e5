/*
 * Works out plasticity at a single integration point for the Elastic-Plastic, Strain-Softening and
 * two Cam-Clay models, with compression positive. The yield and gradient routines take the
 * effective stress, reduce it to invariants, and return the yield value f, its gradient a and the
 * flow gradient b. These two gradients feed both the elasto-plastic matrix and the plastic strain
 * increment, and the overloads that accept them let a caller form them once. UpdateHardeningState
 * alone changes a point; state1 and state2 hold void ratio and critical-state pressure for
 * Cam-Clay, but current cohesion and accumulated plastic strain for Strain-Softening.
 */
#include "stress/solve/stress_plastic_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_matrices.h"

namespace vh::stress {

namespace {

constexpr double kFloor = 1e-19;
constexpr double kThird = 1.0 / 3.0;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPiThird = std::numbers::pi / 3;
// The Lode angle runs from 0 to pi/3. Within 0.01 radians of either end its gradient grows without
// bound, so those bands are treated as corners of the yield surface.
constexpr double kCornerFrom = 0.01, kCornerTo = kPiThird - 0.01;
constexpr double kMean[4] = {kThird, kThird, kThird, 0};
// A Cam-Clay deviator below this fraction of the mean stress is taken as none.
constexpr double kIsotropicDeviator = 1e-4;

// Slots of the Elastic-Plastic and Strain-Softening materials.
struct MohrCoulomb {
    double c, cosPhi, sinPhi, tanPhiB, sinPsi;
    bool associated;
};
MohrCoulomb MohrCoulombOf(const CurrentMaterialParameters& m) {
    // Slots 4 and 8 within 0.01 of each other count as equal, and the flow then follows the yield
    // surface itself.
    return {m.Slot(3), m.Slot(5), m.Slot(6), m.Slot(7), m.Slot(10), std::fabs(m.Slot(4) - m.Slot(8)) <= 0.01};
}

// d sqrt(J2) / ds and d theta / ds.
void InvariantGradients(const StressInvariants& v, double g[4], double dTheta[4]) {
    const double* d = v.deviator;
    const double root = v.root;
    // Shear enters J2 once as its square but stands for two tensor components, so its derivative
    // is 2 d[3] while the normal ones are plain deviators.
    const double dJ2[4] = {d[0], d[1], d[2], 2 * d[3]};
    for (int i = 0; i < 4; ++i) g[i] = dJ2[i] / (2 * root);
    // The J2 / 3 added to each normal term makes the three sum to zero, as a deviatoric gradient
    // must.
    const double dJ3[4] = {d[1] * d[2] + v.j2 / 3, d[0] * d[2] + v.j2 / 3,
                           d[0] * d[1] - d[3] * d[3] + v.j2 / 3, -2 * d[3] * d[2]};
    const double sin3 = std::sin(3 * v.lode);
    // Comes from differentiating cos 3θ = (3√3 / 2) J3 / J2^1.5. At θ = pi/3 the sine rounds to a
    // tiny nonzero value and the factor can be huge, so the result may only be used away from the
    // corners.
    const double factor = std::fabs(sin3) < kFloor ? 0.0 : 0.8660254037844385 / (sin3 * root * root * root);
    for (int i = 0; i < 4; ++i) dTheta[i] = factor * (1.5 * v.j3 / v.j2 * dJ2[i] - dJ3[i]);
}

// The Mohr-Coulomb gradient for the friction (or dilation) sine `s`, from the invariants' own gradients.
void MohrCoulombGradient(const StressInvariants& v, const double g[4], const double dTheta[4], double s,
                         double a[4]) {
    const double root = v.root;
    const double t = v.lode + kPiThird;
    // At a corner the Lode term is dropped, leaving the gradient of the surface with the angle
    // held fixed.
    const bool smooth = v.lode >= kCornerFrom && v.lode <= kCornerTo;
    // Without friction or dilation the mean stress has no part in the gradient, so the flow keeps
    // the volume constant.
    if (s < kFloor) {
        for (int i = 0; i < 4; ++i)
            a[i] = std::sin(t) * g[i] + (smooth ? root * std::cos(t) * dTheta[i] : 0.0);
        return;
    }
    // A is the factor of sqrt(J2) in the yield function and B is the derivative of A with respect
    // to the angle.
    const double A = std::sin(t) - std::cos(t) * s / kSqrt3;
    const double B = std::cos(t) + std::sin(t) * s / kSqrt3;
    for (int i = 0; i < 4; ++i) a[i] = A * g[i] + (smooth ? root * B * dTheta[i] : 0.0) - s * kMean[i];
}

// Forms a^T D b, the stiffness met along the flow direction, without any hardening term.
double Denominator(const double a[4], const double d[16], const double b[4]) {
    double den = 0;
    for (int i = 0; i < 4; ++i) {
        double db = 0;
        for (int j = 0; j < 4; ++j) db += d[4 * i + j] * b[j];
        den += a[i] * db;
    }
    return den;
}

bool IsCriticalState(int model) {
    return model == kCamClay || model == kModifiedCamClay;
}

// Slots of the critical-state materials.
struct CriticalState {
    // gamma is the specific volume 1 + e on the critical-state line at unit mean stress; kappa and
    // lambda are the swelling and consolidation slopes, and m is the slope of q over p at the
    // critical state.
    double kappa, lambda, gamma, m, nu, ocr;
};
CriticalState CriticalStateOf(const CurrentMaterialParameters& m) {
    return {m.Slot(1), m.Slot(2), m.Slot(3), m.Slot(4), m.Slot(5), m.Slot(6)};
}

// The critical-state gradient at the effective stress s (Modified Cam-Clay divided by p M^2).
void CriticalStateGradient(const double s[4], const CurrentMaterialParameters& m, double unit, double a[4]) {
    const CriticalState c = CriticalStateOf(m);
    double p = 0, q = 0;
    MeanAndDeviatorStress(s, unit, p, q);
    // Keeps the division by q finite for an isotropic stress.
    q = std::max(q, kFloor);
    // The true mean, not the p held at the least pressure, so that the deviator still sums to zero
    // in tension.
    const double plain = (s[0] + s[1] + s[2]) / 3;
    const double dev[4] = {s[0] - plain, s[1] - plain, s[2] - plain, 2 * s[3]};
    if (m.model == kCamClay) {
        // At the tip of the surface (an isotropic stress, but for the rounding of single precision) the
        // direction of a vanishing deviator is noise: the flow there is volumetric.
        const double shear = q < kIsotropicDeviator * p ? 0.0 : 1 / (p * c.m) * 1.5 / q;
        // The derivative of ln(p / px) - 1 + q / (p M) with respect to p. It vanishes at q = M p,
        // where shearing goes on without volume change.
        const double along = (1 - q / (p * c.m)) / p;
        for (int i = 0; i < 4; ++i) a[i] = along * kMean[i] + shear * dev[i];
        return;
    }
    // The yield condition has been used to eliminate px, so this is the gradient for a point on
    // the surface. With M = 1 and p = q = 100 the volumetric part is 1 - 1 = 0.
    const double along = 1 - q * q / ((p * c.m) * (p * c.m));
    for (int i = 0; i < 4; ++i) a[i] = along * kMean[i] + 3 / (p * c.m * c.m) * dev[i];
}

// The hardening term of the critical-state models for the gradient a.
double CriticalStateHardening(const PointStateVector& state, const CurrentMaterialParameters& m,
                              const double a[4]) {
    const CriticalState c = CriticalStateOf(m);
    // The trace is the volumetric part of the flow. It turns negative when q exceeds M p, and the
    // hardening term then becomes softening.
    const double trace = a[0] + a[1] + a[2], e = state.state1;
    if (m.model == kCamClay) return (1 + e) * trace / (c.lambda - c.kappa);
    // px stays in this form but cancels in the Cam-Clay one, whose yield function holds px inside
    // a logarithm. The gradient's division by p M^2 is already taken into account, so the two must
    // be changed together.
    return 2 * (1 + e) * state.state2 * trace / (c.lambda - c.kappa);
}

}  // namespace

void MeanAndDeviatorStress(const double s[4], double unit, double& p, double& q) {
    p = (s[0] + s[1] + s[2]) * 0.333333333333333;
    // Holds p at the least pressure, so later logarithms and divisions stay finite in tension. A
    // mean of -5 with a unit of 1 gives p = 1, while q still comes from the stresses as they are.
    if (p <= unit) p = unit;
    q = std::sqrt(0.5 * ((s[0] - s[1]) * (s[0] - s[1]) + (s[1] - s[2]) * (s[1] - s[2]) +
                         (s[2] - s[0]) * (s[2] - s[0])) +
                  3 * s[3] * s[3]);
}

void FormCriticalStateElasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                                    double unit, double d[16]) {
    const CriticalState c = CriticalStateOf(m);
    double s[4], p = 0, q = 0, bulk = 0;
    EffectiveStressOf(state, s);
    MeanAndDeviatorStress(s, unit, p, q);
    // The bulk modulus grows with pressure, so the matrix belongs to the present stress only. With
    // e = 1, p = 100 and kappa = 0.05 it is 4000, and a Poisson's ratio of 0.25 makes Young's
    // modulus 6000.
    const double k = (1 + state.state1) * p / c.kappa;
    FormIsotropicElasticMatrix(3 * k * (1 - 2 * c.nu), c.nu, bulk, d);
}

double YieldInStressUnits(const PointStateVector& state, const CurrentMaterialParameters& m, double f,
                          double unit) {
    // Other models already give f as a stress. The Cam-Clay value has no unit and is multiplied by
    // p; the Modified Cam-Clay one is a stress squared and is divided by M^2 p. One tolerance can
    // then serve all of them.
    if (!IsCriticalState(m.model)) return f;
    double s[4], p = 0, q = 0;
    EffectiveStressOf(state, s);
    MeanAndDeviatorStress(s, unit, p, q);
    const double mu = CriticalStateOf(m).m;
    return m.model == kCamClay ? f * p : f / (mu * mu * p);
}

StressInvariants ComputeStressInvariants(const double s[4]) {
    StressInvariants v;
    v.p = (s[0] + s[1] + s[2]) * kThird;
    for (int i = 0; i < 3; ++i) v.deviator[i] = s[i] - v.p;
    v.deviator[3] = s[3];
    const double* d = v.deviator;
    v.j2 = 0.5 * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + d[3] * d[3];
    v.j3 = d[0] * d[1] * d[2] - d[3] * d[3] * d[2];
    // A stress without deviator has no Lode angle; J2 is set to the floor and the angle to 0, so
    // callers can divide by J2 and its root.
    if (v.j2 < kFloor) {
        v.j2 = kFloor;
        v.root = std::sqrt(kFloor);
        v.lode = 0;
        return v;
    }
    v.root = std::sqrt(v.j2);
    // The cosine of three times the Lode angle: normal stresses 300, 100, 100 without shear give 1
    // and the angle 0, triaxial compression; extension gives -1 and pi/3.
    const double a = 3 * kSqrt3 * v.j3 / (2 * std::pow(v.j2, 1.5));
    // Rounding can carry the value just past 1 or -1, where acos would return NaN.
    if (a >= 1) {
        v.lode = 0;
    } else if (a <= -1) {
        v.lode = kPiThird;
    } else if (std::fabs(a) <= kFloor) {
        v.lode = kPiThird / 2;
    } else {
        v.lode = std::fabs(std::acos(a) / 3);
        // Snapping uses the same bounds as the corner test of MohrCoulombGradient, so a snapped
        // angle falls outside the smooth range there.
        if (v.lode < kCornerFrom) v.lode = 0;
        if (v.lode > kCornerTo) v.lode = kPiThird;
    }
    return v;
}

void EffectiveStressOf(const PointStateVector& state, double s[4]) {
    for (int i = 0; i < 4; ++i) s[i] = state.stress[i];
    // Stresses of the other types are used as stored. Shear carries no pore pressure, and a
    // negative pore pressure raises the normal stresses: -20 adds 20 to each.
    if (state.stressType == kEffectiveStressType || state.stressType == kEffectiveUndrainedStressType) {
        for (int i = 0; i < 3; ++i) s[i] -= state.porePressure;
    }
}

double SofteningCohesion(const CurrentMaterialParameters& m, double plasticStrain) {
    const double peak = m.Slot(3), rate = m.Slot(4), residual = m.Slot(5);
    // With no softening rate the limit is put out of reach, so the cohesion stays at its peak.
    // With peak 50, rate 300, residual 20 and limit 0.1, a plastic strain of 0.05 gives 35 and 0.1
    // or more gives 20.
    const double limit = std::fabs(rate) <= kFloor ? 1e19 : m.Slot(6);
    return plasticStrain >= limit ? residual : peak - plasticStrain * rate;
}

double EvaluateYieldFunction(const PointStateVector& state, const CurrentMaterialParameters& m, bool& apex,
                             double unit) {
    // Cleared first, since just the frictional Elastic-Plastic branch at the end can set it. A
    // positive result means the stress lies outside the surface.
    apex = false;
    double s[4];
    EffectiveStressOf(state, s);
    if (IsCriticalState(m.model)) {
        const CriticalState c = CriticalStateOf(m);
        double p = 0, q = 0;
        MeanAndDeviatorStress(s, unit, p, q);
        // px must already be positive, because the Cam-Clay form takes the logarithm of p / px. It
        // is the pressure at the critical state: with M = 1 and p = q = px = 100 both forms give
        // 0.
        const double px = state.state2;
        if (m.model == kCamClay) return std::log(p / px) - 1 + q / (p * c.m);
        return q * q - (2 * px - p) * p * c.m * c.m;
    }
    const StressInvariants v = ComputeStressInvariants(s);
    const double root = v.root;
    // sqrt(3 J2) is the deviator stress q, so yield begins when sqrt(J2) reaches the current
    // cohesion; the Lode angle plays no part.
    if (m.model == kStrainSoftening) return kSqrt3 * root - kSqrt3 * SofteningCohesion(m, state.state2);
    if (m.model != kElasticPlastic) return 0;
    const MohrCoulomb mc = MohrCoulombOf(m);
    // Suction holds the grains together as cohesion would, through phi b.
    const double c = mc.tanPhiB > 0 && state.porePressure < 0 ? mc.c - state.porePressure * mc.tanPhiB : mc.c;
    const double t = v.lode + kPiThird;
    // Without friction this is half the difference of the extreme principal stresses less the
    // cohesion: 300, 100, 100 gives 100 - c. The surface then has no tip, so apex stays false.
    if (mc.sinPhi <= 0) return root * std::sin(t) - c;
    const double f =
        root * (std::sin(t) - std::cos(t) * mc.sinPhi / kSqrt3) - v.p * mc.sinPhi - c * mc.cosPhi;
    // The cone closes at p = -c cot φ, about -17.3 for c = 10 and 30 degrees. Past that point in
    // tension the stress lies beyond the tip, and the flag tells the caller so.
    apex = v.p < -c * mc.cosPhi / mc.sinPhi && f > 0;
    return f;
}

void ComputeYieldGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double a[4],
                          double unit) {
    double s[4];
    EffectiveStressOf(state, s);
    if (IsCriticalState(m.model)) {
        CriticalStateGradient(s, m, unit, a);
        return;
    }
    const StressInvariants v = ComputeStressInvariants(s);
    // The zeros stand for a Strain-Softening point without deviator, whose J2 was set to exactly
    // the floor and so fails the strict test below.
    for (int i = 0; i < 4; ++i) a[i] = 0;
    if (m.model == kElasticPlastic) {
        double g[4], dTheta[4];
        InvariantGradients(v, g, dTheta);
        MohrCoulombGradient(v, g, dTheta, MohrCoulombOf(m).sinPhi, a);
    } else if (m.model == kStrainSoftening && v.j2 > kFloor) {
        double g[4], dTheta[4];
        InvariantGradients(v, g, dTheta);
        for (int i = 0; i < 4; ++i) a[i] = kSqrt3 * g[i];
    }
}

namespace {

// Whether the plastic potential is the yield function.
bool AssociatedFlow(const CurrentMaterialParameters& m) {
    // Only an Elastic-Plastic material with a dilation angle apart from its friction angle has a
    // potential of its own.
    return !(m.model == kElasticPlastic && !MohrCoulombOf(m).associated);
}

}  // namespace

void ComputeFlowGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double b[4],
                         double unit) {
    if (!AssociatedFlow(m)) {
        double s[4], g[4], dTheta[4];
        EffectiveStressOf(state, s);
        const StressInvariants v = ComputeStressInvariants(s);
        InvariantGradients(v, g, dTheta);
        // The potential has the form of the yield function with the dilation sine in place of the
        // friction sine.
        MohrCoulombGradient(v, g, dTheta, MohrCoulombOf(m).sinPsi, b);
        return;
    }
    ComputeYieldGradient(state, m, b, unit);
}

// Both gradients; with associated flow the potential's is the yield function's, not worked out again, and
// without it both come from one set of invariants.
void ComputeYieldAndFlowGradients(const PointStateVector& state, const CurrentMaterialParameters& m,
                                  double a[4], double b[4], double unit) {
    if (AssociatedFlow(m)) {
        ComputeYieldGradient(state, m, a, unit);
        std::copy_n(a, 4, b);
        return;
    }
    double s[4], g[4], dTheta[4];
    EffectiveStressOf(state, s);
    const StressInvariants v = ComputeStressInvariants(s);
    InvariantGradients(v, g, dTheta);
    const MohrCoulomb mc = MohrCoulombOf(m);
    MohrCoulombGradient(v, g, dTheta, mc.sinPhi, a);
    MohrCoulombGradient(v, g, dTheta, mc.sinPsi, b);
}

bool FormElastoPlasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                             const double d[16], double dep[16], double unit) {
    // Models without a yield surface here return false with dep left unwritten.
    if (m.model != kElasticPlastic && m.model != kStrainSoftening && !IsCriticalState(m.model)) return false;
    double a[4], b[4];
    ComputeYieldAndFlowGradients(state, m, a, b, unit);
    return FormElastoPlasticMatrix(state, m, d, a, b, dep);
}

bool FormElastoPlasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                             const double d[16], const double a[4], const double b[4], double dep[16]) {
    if (m.model != kElasticPlastic && m.model != kStrainSoftening && !IsCriticalState(m.model)) return false;
    // D b serves both the denominator a^T (D b) and the matrix.
    double db[4] = {}, ad[4] = {};
    // db is D b and ad is a^T D. The matrix built from them is symmetric for associated flow and
    // in general not otherwise, which the equation solver must allow for.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            db[i] += d[4 * i + j] * b[j];
            ad[i] += a[j] * d[4 * j + i];
        }
    }
    double den = 0;
    for (int i = 0; i < 4; ++i) den += a[i] * db[i];
    // Only the Cam-Clay models add a hardening term; Strain-Softening loses strength through the
    // cohesion in its yield function.
    if (IsCriticalState(m.model)) den += CriticalStateHardening(state, m, a);
    // An Elastic-Plastic denominator that is negative is raised to the floor as well; for the
    // other models only a value near zero is replaced and a negative one stands.
    if (m.model == kElasticPlastic ? den < kFloor : std::fabs(den) < kFloor) den = kFloor;
    for (int i = 0; i < 4; ++i) {
        // In one dimension, D = 100, a = b = 1 and a hardening term of 25 give 100 - 100 * 100 /
        // 125 = 20.
        for (int j = 0; j < 4; ++j) dep[4 * i + j] = d[4 * i + j] - db[i] * ad[j] / den;
    }
    return true;
}

void ComputePlasticStrainIncrement(const PointStateVector& state, const CurrentMaterialParameters& m,
                                   const double d[16], const double ds[4], double plastic[4], double unit) {
    double a[4], b[4];
    ComputeYieldAndFlowGradients(state, m, a, b, unit);
    ComputePlasticStrainIncrement(state, m, d, a, b, ds, plastic);
}

void ComputePlasticStrainIncrement(const PointStateVector& state, const CurrentMaterialParameters& m,
                                   const double d[16], const double a[4], const double b[4],
                                   const double ds[4], double plastic[4]) {
    // The denominator contains a^T D b, so ds has to be the elastic stress increment D times the
    // total strain increment, not the stress change after yielding.
    double den =
        Denominator(a, d, b) + (IsCriticalState(m.model) ? CriticalStateHardening(state, m, a) : 0.0);
    if (IsCriticalState(m.model)) {
        if (std::fabs(den) < kFloor) den = kFloor;
    } else if (m.model == kElasticPlastic) {
        if (den < kFloor) den = kFloor;
    } else if (std::fabs(den) < kFloor) {
        den = den < 0 ? -kFloor : kFloor;
    }
    double along = 0;
    for (int i = 0; i < 4; ++i) along += a[i] * ds[i];
    // With D = 100, a = b = 1 and hardening 25, a strain of 0.01 gives ds = 1 and a plastic part
    // of 0.008. The multiplier is not clipped, so a ds pointing into the surface gives a negative
    // one.
    for (int i = 0; i < 4; ++i) plastic[i] = along / den * b[i];
}

double EquivalentPlasticStrain(const double e[4]) {
    const double normal =
        ((e[0] - e[1]) * (e[0] - e[1]) + (e[2] - e[0]) * (e[2] - e[0]) + (e[1] - e[2]) * (e[1] - e[2])) / 6;
    // The shear strain is the engineering one, hence the halves. Normal strains of 0.01, -0.005
    // and -0.005 give exactly 0.01.
    return std::sqrt(4.0 / 3.0 * (normal + e[3] / 2 * e[3] / 2));
}

void UpdateHardeningState(PointStateVector& state, const CurrentMaterialParameters& m,
                          const double plastic[4], bool elastic, const double strain[4], double unit,
                          int* yieldState) {
    if (IsCriticalState(m.model)) {
        const CriticalState c = CriticalStateOf(m);
        double e = state.state1;
        // Compression lowers the void ratio, in elastic steps too: e = 1 with a volumetric strain
        // of 0.01 becomes 0.98. It comes before px, which is computed from the new e; a null
        // strain leaves e as it is.
        if (strain) e -= (strain[0] + strain[1] + strain[2]) * (1 + e);
        state.state1 = static_cast<float>(e);
        // The surface moves only with plastic flow, so px keeps its value in an elastic step.
        if (elastic) return;
        double s[4], p = 0, q = 0;
        EffectiveStressOf(state, s);
        MeanAndDeviatorStress(s, unit, p, q);
        // The critical-state line at unit mean stress of the problem's units: a pressure below one kilopascal
        // is taken as one.
        const double lnP = std::log(std::max(p, unit));
        // The pressure where the swelling line through the present state meets the critical-state
        // line. With gamma = 3, e = 1, lambda = 0.25, kappa = 0.05 and ln p = 0 it is exp(1 /
        // 0.2), about 148.
        const double px = std::exp((c.gamma - (1 + e) - c.kappa * lnP) / (c.lambda - c.kappa));
        state.state2 = static_cast<float>(px);
        if (yieldState) *yieldState = p <= px ? 3 : 4;
        return;
    }
    // This model has no history: the two state values just repeat the material's slots.
    if (m.model == kElasticPlastic) {
        state.state2 = m.Slot(1);
        state.state1 = m.Slot(2);
    } else if (m.model == kStrainSoftening) {
        // The plastic strain is added first, so the cohesion stored next belongs to the new total.
        if (!elastic) state.state2 += static_cast<float>(EquivalentPlasticStrain(plastic));
        state.state1 = static_cast<float>(SofteningCohesion(m, state.state2));
    }
}

}  // namespace vh::stress
