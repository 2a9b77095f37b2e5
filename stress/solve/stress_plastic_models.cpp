#include "stress/solve/stress_plastic_models.h"

#include <cmath>
#include <numbers>

#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

constexpr double kFloor = 1e-19;
constexpr double kThird = 1.0 / 3.0;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPiThird = std::numbers::pi / 3;
constexpr double kCornerFrom = 0.01, kCornerTo = kPiThird - 0.01;
constexpr double kMean[4] = {kThird, kThird, kThird, 0};

// Slots of the Elastic-Plastic and Strain-Softening materials.
struct MohrCoulomb {
    double c, cosPhi, sinPhi, tanPhiB, sinPsi;
    bool associated;
};
MohrCoulomb MohrCoulombOf(const CurrentMaterialParameters& m) {
    return {m.Slot(3), m.Slot(5), m.Slot(6), m.Slot(7), m.Slot(10), std::fabs(m.Slot(4) - m.Slot(8)) <= 0.01};
}

// d sqrt(J2) / ds and d theta / ds.
void InvariantGradients(const StressInvariants& v, double g[4], double dTheta[4]) {
    const double* d = v.deviator;
    const double root = std::sqrt(v.j2);
    const double dJ2[4] = {d[0], d[1], d[2], 2 * d[3]};
    for (int i = 0; i < 4; ++i) g[i] = dJ2[i] / (2 * root);
    const double dJ3[4] = {d[1] * d[2] + v.j2 / 3, d[0] * d[2] + v.j2 / 3,
                           d[0] * d[1] - d[3] * d[3] + v.j2 / 3, -2 * d[3] * d[2]};
    const double sin3 = std::sin(3 * v.lode);
    const double factor = std::fabs(sin3) < kFloor ? 0.0 : 0.8660254037844385 / (sin3 * root * root * root);
    for (int i = 0; i < 4; ++i) dTheta[i] = factor * (1.5 * v.j3 / v.j2 * dJ2[i] - dJ3[i]);
}

// The Mohr-Coulomb gradient for the friction (or dilation) sine `s`.
void MohrCoulombGradient(const StressInvariants& v, double s, double a[4]) {
    double g[4], dTheta[4];
    InvariantGradients(v, g, dTheta);
    const double root = std::sqrt(v.j2);
    const double t = v.lode + kPiThird;
    const bool smooth = v.lode >= kCornerFrom && v.lode <= kCornerTo;
    if (s < kFloor) {
        for (int i = 0; i < 4; ++i)
            a[i] = std::sin(t) * g[i] + (smooth ? root * std::cos(t) * dTheta[i] : 0.0);
        return;
    }
    const double A = std::sin(t) - std::cos(t) * s / kSqrt3;
    const double B = std::cos(t) + std::sin(t) * s / kSqrt3;
    for (int i = 0; i < 4; ++i) a[i] = A * g[i] + (smooth ? root * B * dTheta[i] : 0.0) - s * kMean[i];
}

double Denominator(const double a[4], const double d[16], const double b[4]) {
    double den = 0;
    for (int i = 0; i < 4; ++i) {
        double db = 0;
        for (int j = 0; j < 4; ++j) db += d[4 * i + j] * b[j];
        den += a[i] * db;
    }
    return den;
}

}  // namespace

StressInvariants ComputeStressInvariants(const double s[4]) {
    StressInvariants v;
    v.p = (s[0] + s[1] + s[2]) * kThird;
    for (int i = 0; i < 3; ++i) v.deviator[i] = s[i] - v.p;
    v.deviator[3] = s[3];
    const double* d = v.deviator;
    v.j2 = 0.5 * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + d[3] * d[3];
    v.j3 = d[0] * d[1] * d[2] - d[3] * d[3] * d[2];
    if (v.j2 < kFloor) {
        v.j2 = kFloor;
        v.lode = 0;
        return v;
    }
    const double a = 3 * kSqrt3 * v.j3 / (2 * std::pow(v.j2, 1.5));
    if (a >= 1) {
        v.lode = 0;
    } else if (a <= -1) {
        v.lode = kPiThird;
    } else if (std::fabs(a) <= kFloor) {
        v.lode = kPiThird / 2;
    } else {
        v.lode = std::fabs(std::acos(a) / 3);
        if (v.lode < kCornerFrom) v.lode = 0;
        if (v.lode > kCornerTo) v.lode = kPiThird;
    }
    return v;
}

void EffectiveStressOf(const PointStateVector& state, double s[4]) {
    for (int i = 0; i < 4; ++i) s[i] = state.stress[i];
    if (state.stressType == kEffectiveStressType || state.stressType == kEffectiveUndrainedStressType) {
        for (int i = 0; i < 3; ++i) s[i] -= state.porePressure;
    }
}

double SofteningCohesion(const CurrentMaterialParameters& m, double plasticStrain) {
    const double peak = m.Slot(3), rate = m.Slot(4), residual = m.Slot(5);
    const double limit = std::fabs(rate) <= kFloor ? 1e19 : m.Slot(6);
    return plasticStrain >= limit ? residual : peak - plasticStrain * rate;
}

double EvaluateYieldFunction(const PointStateVector& state, const CurrentMaterialParameters& m, bool& apex) {
    apex = false;
    double s[4];
    EffectiveStressOf(state, s);
    const StressInvariants v = ComputeStressInvariants(s);
    const double root = std::sqrt(v.j2);
    if (m.model == kStrainSoftening) return kSqrt3 * root - kSqrt3 * SofteningCohesion(m, state.state2);
    if (m.model != kElasticPlastic) return 0;
    const MohrCoulomb mc = MohrCoulombOf(m);
    // Suction holds the grains together as cohesion would, through phi b.
    const double c = mc.tanPhiB > 0 && state.porePressure < 0 ? mc.c - state.porePressure * mc.tanPhiB : mc.c;
    const double t = v.lode + kPiThird;
    if (mc.sinPhi <= 0) return root * std::sin(t) - c;
    const double f =
        root * (std::sin(t) - std::cos(t) * mc.sinPhi / kSqrt3) - v.p * mc.sinPhi - c * mc.cosPhi;
    apex = v.p < -c * mc.cosPhi / mc.sinPhi && f > 0;
    return f;
}

void ComputeYieldGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double a[4]) {
    double s[4];
    EffectiveStressOf(state, s);
    const StressInvariants v = ComputeStressInvariants(s);
    for (int i = 0; i < 4; ++i) a[i] = 0;
    if (m.model == kElasticPlastic) {
        MohrCoulombGradient(v, MohrCoulombOf(m).sinPhi, a);
    } else if (m.model == kStrainSoftening && v.j2 > kFloor) {
        double g[4], dTheta[4];
        InvariantGradients(v, g, dTheta);
        for (int i = 0; i < 4; ++i) a[i] = kSqrt3 * g[i];
    }
}

void ComputeFlowGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double b[4]) {
    if (m.model == kElasticPlastic && !MohrCoulombOf(m).associated) {
        double s[4];
        EffectiveStressOf(state, s);
        MohrCoulombGradient(ComputeStressInvariants(s), MohrCoulombOf(m).sinPsi, b);
        return;
    }
    ComputeYieldGradient(state, m, b);
}

bool FormElastoPlasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                             const double d[16], double dep[16]) {
    if (m.model != kElasticPlastic && m.model != kStrainSoftening) return false;
    double a[4], b[4];
    ComputeYieldGradient(state, m, a);
    ComputeFlowGradient(state, m, b);
    double den = Denominator(a, d, b);
    if (m.model == kElasticPlastic ? den < kFloor : std::fabs(den) < kFloor) den = kFloor;
    double db[4] = {}, ad[4] = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            db[i] += d[4 * i + j] * b[j];
            ad[i] += a[j] * d[4 * j + i];
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) dep[4 * i + j] = d[4 * i + j] - db[i] * ad[j] / den;
    }
    return true;
}

void ComputePlasticStrainIncrement(const PointStateVector& state, const CurrentMaterialParameters& m,
                                   const double d[16], const double ds[4], double plastic[4]) {
    double a[4], b[4];
    ComputeYieldGradient(state, m, a);
    ComputeFlowGradient(state, m, b);
    double den = Denominator(a, d, b);
    if (m.model == kElasticPlastic) {
        if (den < kFloor) den = kFloor;
    } else if (std::fabs(den) < kFloor) {
        den = den < 0 ? -kFloor : kFloor;
    }
    double along = 0;
    for (int i = 0; i < 4; ++i) along += a[i] * ds[i];
    for (int i = 0; i < 4; ++i) plastic[i] = along / den * b[i];
}

double EquivalentPlasticStrain(const double e[4]) {
    const double normal =
        ((e[0] - e[1]) * (e[0] - e[1]) + (e[2] - e[0]) * (e[2] - e[0]) + (e[1] - e[2]) * (e[1] - e[2])) / 6;
    return std::sqrt(4.0 / 3.0 * (normal + e[3] / 2 * e[3] / 2));
}

void UpdateHardeningState(PointStateVector& state, const CurrentMaterialParameters& m,
                          const double plastic[4], bool elastic) {
    if (m.model == kElasticPlastic) {
        state.state2 = m.Slot(1);
        state.state1 = m.Slot(2);
    } else if (m.model == kStrainSoftening) {
        if (!elastic) state.state2 += static_cast<float>(EquivalentPlasticStrain(plastic));
        state.state1 = static_cast<float>(SofteningCohesion(m, state.state2));
    }
}

}  // namespace vh::stress
