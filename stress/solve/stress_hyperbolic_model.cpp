/*
 * Computes stiffness and stress for a soil model whose modulus depends on the stress.
 * ComputeHyperbolicModuli turns the state of a point into a tangent modulus and a Poisson's ratio,
 * which feed the isotropic matrix both in the element stiffness and in the stress update. The two
 * sides share the run's point arrays: the update writes yieldState and the largest deviator, and
 * from the second iteration on the stiffness reads yieldState to choose between loading and
 * unloading-reloading. InitializeHyperbolicModuli fills the stored moduli from existing stresses.
 */
#include "stress/solve/stress_hyperbolic_model.h"

#include <algorithm>
#include <cmath>

#include "fe/vector_integration.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"

namespace vh::stress {

namespace {

// Keeps the tangent modulus above zero near failure: at 0.99 the factor (1 - level) squared is
// still 0.0001 of the initial modulus.
constexpr double kLargestLevel = 0.99;
// Keeps a ratio derived from the bulk modulus away from 0.5, where the isotropic matrix divides by
// zero.
constexpr double kLargestPoisson = 0.49;

struct Hyperbolic {
    double ei, k, kb, pa, c, nu0, n, mExp, rf, kur, cosPhi, sinPhi, nuMin, tanPhiB;
};
// Filled by position, so the fields of Hyperbolic must keep the order of slots 1 to 14.
Hyperbolic HyperbolicOf(const CurrentMaterialParameters& m) {
    return {m.Slot(1), m.Slot(2), m.Slot(3),  m.Slot(4),  m.Slot(5),  m.Slot(6),  m.Slot(7),
            m.Slot(8), m.Slot(9), m.Slot(10), m.Slot(11), m.Slot(12), m.Slot(13), m.Slot(14)};
}

// s1 and s3 in the plane of the effective stress, and the pore pressure.
void Principal(const PointStateVector& state, double& s1, double& s3, double& u) {
    float stress[4], pore = 0;
    GetEffectiveStress(state, stress, pore);
    float a = 0, b = 0;
    ComputePrincipalStresses(stress, a, b);
    s1 = a;
    s3 = b;
    u = pore;
}

// The floor s3min keeps the base of the power positive, since a fractional power of a negative
// stress is not a number. With k = 300, pa = 100, x = 0.5 and s3 = 25 the modulus is 300 * 100 *
// 0.5 = 15000.
double PowerLaw(const Hyperbolic& h, double k, double x, double s3, double s3min) {
    return k * h.pa * std::pow(std::max(s3, s3min) / h.pa, x);
}

// Negative pore pressure is suction and adds strength: c = 10, u = -20 and tanPhiB = 0.25 give 15.
double Cohesion(const Hyperbolic& h, double u, bool suction) {
    return suction && h.tanPhiB > 0 && u < 0 ? h.c - u * h.tanPhiB : h.c;
}

// The share of the strength in use, scaled by rf. With c = 0, sinPhi = 0.5 and s3 = 100, qf is
// 200; a deviator of 100 and rf = 0.8 give 0.4. Without confinement the friction term is dropped,
// so a tensile s3 does not lower the strength below that of cohesion.
double Level(const Hyperbolic& h, double s1, double s3, double c) {
    double qf =
        s3 > 0 ? 2 * (c * h.cosPhi + s3 * h.sinPhi) / (1 - h.sinPhi) : 2 * c * h.cosPhi / (1 - h.sinPhi);
    // Without cohesion and confinement qf would be zero; the floor keeps the division finite and
    // the cap below then takes over.
    qf = std::max(qf, 1e-19);
    return std::min(h.rf * (s1 - s3) / qf, kLargestLevel);
}

double PoissonOf(const Hyperbolic& h, double tangent, double s3, double s3min) {
    // Without a bulk modulus number the given ratio is used as it is, outside the limits below.
    if (h.kb == 0) return h.nu0;
    const double b = PowerLaw(h, h.kb, h.mExp, s3, s3min);
    // The elastic relation between tangent and bulk modulus: b = 1000 and a tangent of 1500 give
    // 0.25. A tangent above 3 b would give a negative ratio, which nuMin then raises. As nuMin is
    // applied last, it wins over the upper limit.
    double nu = (3 * b - tangent) / (6 * b);
    if (nu >= kLargestPoisson) nu = kLargestPoisson;
    if (nu <= h.nuMin) nu = h.nuMin;
    return nu;
}

// f > 0: the point's stress is at the Mohr-Coulomb failure of the model's strength.
double FailureFunction(const Hyperbolic& h, double s1, double s3, double c) {
    // Cohesion counts only by its share rf, so with rf below 1 and some cohesion the line is
    // reached before the full strength.
    return (s1 - s3 - (s1 + s3) * h.sinPhi) * 0.5 - h.cosPhi * h.rf * c;
}

void StoreModuli(const StressJob& job, int point, const HyperbolicModuli& moduli) {
    StressRunState& run = job.run;
    const std::size_t at = static_cast<std::size_t>(point);
    run.points.state2[at] = static_cast<float>(moduli.tangent);
    run.points.state1[at] = static_cast<float>(moduli.poisson);
    // This table may be absent or shorter; its three values per point are written only when it
    // reaches this point.
    if (run.gaussElasticValues.size() >= 3 * (at + 1)) {
        run.gaussElasticValues[3 * at] = static_cast<float>(moduli.tangent);
        run.gaussElasticValues[3 * at + 1] = static_cast<float>(moduli.poisson);
        run.gaussElasticValues[3 * at + 2] = static_cast<float>(moduli.initial);
    }
}

void MatrixOf(const HyperbolicModuli& moduli, double* d) {
    double bulk = 0;
    FormIsotropicElasticMatrix(moduli.tangent, moduli.poisson, bulk, d);
}

void Multiply(const double* d, const double* v, double* out) {
    for (int i = 0; i < 4; ++i) {
        out[i] = 0;
        for (int j = 0; j < 4; ++j) out[i] += d[4 * i + j] * v[j];
    }
}

double Deviator(const float stress[4]) {
    float s1 = 0, s3 = 0;
    return ComputePrincipalDifference(stress, s1, s3);
}

// Supplies the matrix of each point from its current stress and, as a side effect, stores the
// moduli used in the run's arrays. Points arrive numbered within the element, and first_ shifts
// them to the run's tables. The job and the parameters are held by reference and must outlive the
// integration.
class HyperbolicPointMaterial final : public vh::fe::PointMaterial {
  public:
    HyperbolicPointMaterial(const StressJob& job, const CurrentMaterialParameters& m, int first,
                            int stressType, int iteration)
        : job_(job), m_(m), first_(first), stressType_(stressType), iteration_(iteration) {}
    bool Matrix(int point, const vh::fe::StrainPoint&, double* d) override {
        const StressPointArrays& a = job_.run.points;
        const int at = first_ + point;
        const PointStateVector state =
            BuildPointState(a, &a.stress[4 * static_cast<std::size_t>(at)],
                            a.porePressure[static_cast<std::size_t>(at)], at, stressType_);
        // The first iteration of a step does not know yet whether the point loads: unloading-reloading.
        const bool loading =
            iteration_ > 1 && a.yieldState[static_cast<std::size_t>(at)] % 3 == kHyperbolicLoading;
        const HyperbolicModuli moduli = ComputeHyperbolicModuli(m_, state, loading, iteration_ <= 1);
        StoreModuli(job_, at, moduli);
        MatrixOf(moduli, d);
        return true;
    }

  private:
    const StressJob& job_;
    const CurrentMaterialParameters& m_;
    int first_, stressType_, iteration_;
};

}  // namespace

HyperbolicModuli ComputeHyperbolicModuli(const CurrentMaterialParameters& m, const PointStateVector& state,
                                         bool loading, bool firstIteration) {
    const Hyperbolic h = HyperbolicOf(m);
    // The floor under s3 is ten times higher in the first iteration: with pa = 100 it is 10 at
    // first and 1 afterwards.
    const double s3min = h.pa * (firstIteration ? 0.1 : 0.01);
    double s1 = 0, s3 = 0, u = 0;
    Principal(state, s1, s3, u);
    HyperbolicModuli moduli;
    // Without a modulus number the initial modulus is the constant ei, whatever the confinement.
    moduli.initial = h.k == 0 ? h.ei : PowerLaw(h, h.k, h.n, s3, s3min);
    // A loading point is softened by its stress level, with suction counted in the strength.
    // Otherwise the unload-reload number decides if there is one. Without it the first iteration
    // takes the initial modulus, and later ones the softened tangent with the plain cohesion. At a
    // level of 0.4 the tangent is 0.36 of the initial modulus.
    if (loading) {
        const double level = Level(h, s1, s3, Cohesion(h, u, true));
        moduli.tangent = moduli.initial * (1 - level) * (1 - level);
    } else if (h.kur != 0) {
        moduli.tangent = PowerLaw(h, h.kur, h.n, s3, s3min);
    } else if (firstIteration) {
        moduli.tangent = moduli.initial;
    } else {
        const double level = Level(h, s1, s3, h.c);
        moduli.tangent = moduli.initial * (1 - level) * (1 - level);
    }
    moduli.poisson = PoissonOf(h, moduli.tangent, s3, s3min);
    return moduli;
}

double HyperbolicStressLevel(const CurrentMaterialParameters& m, const PointStateVector& state,
                             bool suction) {
    const Hyperbolic h = HyperbolicOf(m);
    double s1 = 0, s3 = 0, u = 0;
    Principal(state, s1, s3, u);
    return Level(h, s1, s3, Cohesion(h, u, suction));
}

// Returns 1 when done and 0 when the run was stopped or the parameters could not be loaded.
// kNonlinearBadElement comes back without a message, so reporting it is left to the caller. The
// moduli stored at the points change with each call.
int FormNonlinearElementStiffness(const StressJob& job, const StressEquationLayout& layout, int e,
                                  int iteration, double* k) {
    std::fill_n(k, 256, 0.0);
    const StressProblem& p = job.problem;
    const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
    CurrentMaterialParameters m;
    if (!job.Active() || !LoadMaterialParameters(p, element.material, m)) return 0;
    const int stressType = p.materials[static_cast<std::size_t>(element.material - 1)].parameterType;
    HyperbolicPointMaterial material(job, m, layout.firstGaussPoint[static_cast<std::size_t>(e)], stressType,
                                     iteration);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(p, e, coordinates);
    if (vh::fe::IntegrateStiffness(vector, material, k) == vh::fe::IntegrationResult::kDone) return 1;
    return kNonlinearBadElement;
}

// Carries the stresses of one element over the displacement increment found in
// vectors.rightHandSide. At each point a part alpha of the strain is taken in one step on the
// unload-reload modulus and the rest in substeps on the loading modulus. A 0 in the middle of the
// element leaves the points before it already updated.
int UpdateNonlinearElasticStresses(const StressJob& job, const StressEquationLayout& layout,
                                   const StressStepVectors& vectors, int e, int iteration) {
    const StressProblem& p = job.problem;
    StressPointArrays& a = job.run.points;
    const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const StressSolverMaterial& material = p.materials[static_cast<std::size_t>(element.material - 1)];
    CurrentMaterialParameters m;
    if (!LoadMaterialParameters(p, element.material, m)) return 0;
    const Hyperbolic h = HyperbolicOf(m);
    double du[16];
    GatherElementDisplacements(p, layout, e, vectors.rightHandSide, du);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(p, e, coordinates);
    const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
    const bool firstIteration = iteration <= 1;
    for (int g = 0; g < element.integrationOrder; ++g) {
        if (!job.Active()) return 0;
        const int point = first + g;
        const std::size_t at = static_cast<std::size_t>(point);
        vh::fe::StrainPoint sp;
        if (vh::fe::ComputeStrainPoint(vector, g, sp) != vh::fe::IntegrationResult::kDone) {
            ReportBadElementArea(job, e);
            return 0;
        }
        float* stress = &a.stress[4 * at];
        float s0[4];
        // A copy, because the stored stress is overwritten at the end while the start value is
        // still needed for the change and the pore pressure.
        std::copy_n(stress, 4, s0);
        const double q0 = Deviator(s0);
        const float u = a.savedPorePressure[at];
        const double qmax = a.maxPrincipalDifference[at];
        int state = a.yieldState[at];
        double de[4] = {};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 16; ++j) de[i] += sp.b[16 * i + j] * du[j];
            // The strain accumulates, so a second call with the same increment would count it
            // twice.
            a.strain[4 * at + static_cast<std::size_t>(i)] += static_cast<float>(de[i]);
        }
        const PointStateVector start = BuildPointState(a, s0, u, point, material.parameterType);
        double dUnload[16], dsUnload[4];
        MatrixOf(ComputeHyperbolicModuli(m, start, false, firstIteration), dUnload);
        Multiply(dUnload, de, dsUnload);
        float trial[4];
        for (int i = 0; i < 4; ++i) trial[i] = static_cast<float>(s0[i] + dsUnload[i]);
        const double qt = Deviator(trial);
        // The point is classed only in the first iteration; later ones keep the stored state. With
        // q0 = 50 and a former maximum of 80, a trial deviator of 40 is unloading and 60 is
        // reloading. At 90 a point that was loading goes on loading, and another one is reloading
        // and will cross the maximum.
        if (firstIteration) {
            if (qt >= qmax) {
                state = state % 3 != kHyperbolicLoading ? kHyperbolicReloading : kHyperbolicLoading;
            } else {
                state = qt <= q0 ? kHyperbolicUnloading : kHyperbolicReloading;
            }
            float t1 = 0, t3 = 0;
            ComputePrincipalStresses(trial, t1, t3);
            // Adding 3 marks failure while the remainder by 3 still tells the kind of loading. The
            // marked state matches neither comparison below, so alpha stays 0 and the whole
            // increment goes through the substeps.
            if (FailureFunction(h, t1, t3, h.c) > 0) state += 3;
        }
        // The part of the increment below the former maximum. Reloading with q0 = 50, qmax = 80
        // and qt = 110 gives 30 / 60 = 0.5. Without an unload-reload number it stays 0.
        double alpha = 0;
        if (h.kur != 0) {
            if (state == kHyperbolicUnloading) {
                alpha = 1;
            } else if (state == kHyperbolicReloading) {
                alpha = qt <= qmax ? 1 : (qt - q0 > 0 ? (qmax - q0) / (qt - q0) : 0);
            }
        }
        double s[4];
        for (int i = 0; i < 4; ++i) s[i] = s0[i] + alpha * dsUnload[i];
        if (1 - alpha > 0) {
            // The substeps grow with the part left over: 18 for the whole increment, 10 for half
            // of it and never fewer than 2.
            const int n = static_cast<int>((1 - alpha) * 16 + 2);
            double part[4];
            for (int i = 0; i < 4; ++i) part[i] = (1 - alpha) / n * de[i];
            for (int k = 0; k < n; ++k) {
                float now[4];
                for (int i = 0; i < 4; ++i) now[i] = static_cast<float>(s[i]);
                double d[16], ds[4];
                // The modulus is formed anew from the stress reached so far, so the softening is
                // followed within the increment. The pore pressure stays at its saved value
                // throughout.
                MatrixOf(ComputeHyperbolicModuli(m, BuildPointState(a, now, u, point, material.parameterType),
                                                 true, firstIteration),
                         d);
                Multiply(d, part, ds);
                for (int i = 0; i < 4; ++i) s[i] += ds[i];
            }
        }
        float change[4];
        // Taken before any pore pressure is added, since the pore pressure change is computed from
        // it.
        for (int i = 0; i < 4; ++i) change[i] = static_cast<float>(s[i] - s0[i]);
        const float pore = ComputePorePressureChange(job, s0, change, e, point, material.parameterType);
        // A material of pore-pressure parameters keeps its generated pressure apart from its total stress,
        // as the other models do.
        if (material.parameterType != kUndrainedParameterStressType) {
            // Pore pressure acts on the three normal stresses only; the shear stress stays as it
            // is.
            for (int i = 0; i < 3; ++i) s[i] += pore;
        }
        for (int i = 0; i < 4; ++i) stress[i] = static_cast<float>(s[i]);
        // A point loading on beyond its largest deviator records it, whether or not its trial stress passed
        // the failure line: otherwise an unloading from near failure would be taken for loading, on the
        // tangent modulus there instead of the unload-reload one.
        const int loadingState = state % 3;
        if (loadingState == kHyperbolicLoading || (loadingState == kHyperbolicReloading && alpha < 1)) {
            a.maxPrincipalDifference[at] = static_cast<float>(Deviator(stress));
            float s1 = 0, s3 = 0;
            ComputePrincipalStresses(stress, s1, s3);
            // The failure check uses porePressure, not the saved value the increment started from.
            const float now = a.porePressure[at];
            state = FailureFunction(h, s1, s3, Cohesion(h, now, true)) > 0 ? 3 : 0;
        }
        // The next stiffness of this element reads this state to choose its modulus.
        a.yieldState[at] = state;
    }
    return 1;
}

// Gives the points of active elements of this model moduli that match the stresses already
// present, treating them as loading and with the low floor of later iterations. Other elements
// keep what the arrays hold.
void InitializeHyperbolicModuli(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& p = job.problem;
    StressPointArrays& a = job.run.points;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const StressSolverMaterial& material = p.materials[static_cast<std::size_t>(element.material - 1)];
        if (element.state <= kInactiveElement || material.model != kNonlinearElastic) continue;
        CurrentMaterialParameters m;
        if (!LoadMaterialParameters(p, element.material, m)) continue;
        for (int g = 0; g < element.integrationOrder; ++g) {
            const int point = layout.firstGaussPoint[static_cast<std::size_t>(e)] + g;
            const std::size_t at = static_cast<std::size_t>(point);
            // Pore-pressure parameters keep their pressure out of the stress the moduli see.
            const float u =
                material.parameterType == kUndrainedParameterStressType ? 0.0f : a.porePressure[at];
            // The state is built as an effective stress type whatever the material's own type is,
            // with the pressure chosen above.
            PointStateVector state = BuildPointState(a, &a.stress[4 * at], u, point, kEffectiveStressType);
            const HyperbolicModuli moduli = ComputeHyperbolicModuli(m, state, true, false);
            a.state2[at] = static_cast<float>(moduli.tangent);
            a.state1[at] = static_cast<float>(moduli.poisson);
        }
    }
}

}  // namespace vh::stress
