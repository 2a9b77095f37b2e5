/*
 * Forms the stiffness of soil elements and carries the stresses of their integration points
 * through a displacement increment. The stiffness pass picks an elastic or elasto-plastic matrix
 * per point from the stored yield state and, if a store has been sized for it, keeps the gradients
 * it formed. The stress pass turns displacements into strain increments, splits each into an
 * elastic and a plastic part, integrates the plastic part in sub-steps and pulls the result back
 * towards the yield surface before adding the pore pressure change. Both passes share the point
 * arrays, the iteration number and the kept gradients. Critical-state points need their void ratio
 * and critical-state pressure set beforehand, since their elastic matrix depends on them.
 */
#include "stress/solve/stress_plastic_update.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fe/vector_integration.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_hyperbolic_model.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_slip_element.h"

namespace vh::stress {

namespace {

// Below this slope of F along the increment the Newton search stops rather than divide by it.
constexpr double kSmallSlope = 1e-19;
constexpr int kNewtonPasses = 32, kDriftSteps = 50;
// The failure codes Stiffness returns, zero being success. kReported means a message has already
// gone out, so ReportFailure adds none.
constexpr int kBadArea = 1, kUnknownModel = 2, kReported = 3;

// Narrows to the float the state stores, so F evaluated after it belongs to the stress that will
// really be kept, rounding included.
void SetStress(PointStateVector& state, const double s[4]) {
    for (int i = 0; i < 4; ++i) state.stress[i] = static_cast<float>(s[i]);
}

// Works on a copy, so the caller's state keeps its stress; the pore pressure and hardening values
// are those of the state passed in.
double YieldAt(const PointStateVector& state, const CurrentMaterialParameters& m, const double s[4],
               bool& apex, double unit) {
    PointStateVector at = state;
    SetStress(at, s);
    return EvaluateYieldFunction(at, m, apex, unit);
}

// F at the stress s in stress units.
double StressYieldAt(const PointStateVector& state, const CurrentMaterialParameters& m, const double s[4],
                     double f, double unit) {
    // Only the critical-state models measure F in something other than stress, so the rest skip
    // the copy and the conversion.
    if (m.model != kCamClay && m.model != kModifiedCamClay) return f;
    PointStateVector at = state;
    SetStress(at, s);
    return YieldInStressUnits(at, m, f, unit);
}

// d is stored by rows; out must not be the same array as v, because it is cleared while v is still
// being read.
void Multiply(const double d[16], const double v[4], double out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = 0;
        for (int j = 0; j < 4; ++j) out[i] += d[4 * i + j] * v[j];
    }
}

bool IsPlasticModel(int model) {
    return model == kElasticPlastic || model == kStrainSoftening || model == kCamClay ||
           model == kModifiedCamClay;
}

// The isotropic D of the material's E and nu.
void ElasticMatrixOf(const CurrentMaterialParameters& m, double d[16]) {
    // The bulk modulus is a required output of the call and is not used here.
    double bulk = 0;
    FormIsotropicElasticMatrix(m.Slot(1), m.Slot(2), bulk, d);
}

}  // namespace

// Stores the gradients with the stress, pore pressure and stress type they belong to, which
// FormedAt later compares. Material numbers start at one, so a zero in `material` marks an entry
// that was never filled.
void PointGradients::Keep(const PointStateVector& state, int formedFor, const double yield[4],
                          const double flow[4]) {
    std::copy_n(state.stress, 4, stress);
    porePressure = state.porePressure;
    stressType = state.stressType;
    material = formedFor;
    std::copy_n(yield, 4, a);
    std::copy_n(flow, 4, b);
}

// Does not compare the material number with the element's; UpdateStresses does that before it
// hands the entry on.
bool PointGradients::FormedAt(const PointStateVector& state) const {
    // Bits, not values: a zero of the other sign is another stress to the invariants.
    return material != 0 && stressType == state.stressType &&
           std::memcmp(stress, state.stress, sizeof stress) == 0 &&
           std::memcmp(&porePressure, &state.porePressure, sizeof porePressure) == 0;
}

// The shear given to a Mohr-Coulomb point put back from beyond the apex. The factors are the
// square roots of 2/3 and 3, and the divisor stays above 0.73 because a sine is at most one. With
// a friction angle of 30 degrees, c = 10 and unit = 1 it is (0.5 + 8.66) * 0.8165 / 1.232, about
// 6.07.
double ApexShear(const CurrentMaterialParameters& m, double unit) {
    const double sinPhi = m.Slot(6), cosPhi = m.Slot(5), c = m.Slot(3);
    return (unit * sinPhi + c * cosPhi) * 0.8164965809277261 / (1.732050807568877 - sinPhi);
}

// One sub-step for each started unit of overshoot, and at least one: 0 gives 1, 3.4 gives 4 and
// exactly 3 also gives 4, before the cap.
int PlasticSubsteps(double overshoot, double unit) {
    // Limited before it is an integer: a diverging iteration's overshoot can pass the integers' range.
    const double n = std::floor(std::fabs(overshoot) / unit) + 1;
    // A NaN fails the comparison and so gets the cap instead of an undefined conversion to int.
    return n < kMostPlasticSubsteps ? static_cast<int>(n) : kMostPlasticSubsteps;
}

// Finds the part alpha of the increment that is plastic, counted from its end: the crossing lies
// at start + (1 - alpha) ds. On return f1 is no longer F at the trial stress but F at the
// crossing, unless there was no change of sign.
void FindYieldIntersection(const PointStateVector& start, const CurrentMaterialParameters& m,
                           const double ds[4], double f0, double& f1, double tolerance, double& alpha,
                           double unit) {
    // Both ends on the same side means no crossing: the whole increment is elastic (0) or plastic
    // (1). The zero also arises for a trial stress beyond the apex whose F is still negative; the
    // caller then leaves the whole increment in and resets the stress at the apex.
    if (f0 * f1 > 0) {
        alpha = f1 <= 0 ? 0 : 1;
        return;
    }
    double s0[4];
    for (int i = 0; i < 4; ++i) s0[i] = start.stress[i];
    // The stress where the plastic part t of the increment begins.
    const auto at = [&](double t, double s[4]) {
        for (int i = 0; i < 4; ++i) s[i] = s0[i] + (1 - t) * ds[i];
    };
    // Linear interpolation gives the first guess: f0 = -30 and f1 = 10 give t = 10 / 40 = 0.25, so
    // three quarters of the increment is elastic. The callers pass f0 below zero, which keeps the
    // divisor positive here.
    double t = std::clamp(f1 / (f1 - f0), 0.0, 1.0);
    double s[4];
    bool apex = false;
    at(t, s);
    double f = YieldAt(start, m, s, apex, unit);
    // The guess is stored before the search starts, as the answer to fall back on if Newton's
    // method leaves the increment.
    alpha = t;
    f1 = f;
    if (std::fabs(StressYieldAt(start, m, s, f, unit)) <= tolerance) return;
    for (int pass = 0; pass < kNewtonPasses && std::fabs(StressYieldAt(start, m, s, f, unit)) > tolerance;
         ++pass) {
        PointStateVector state = start;
        SetStress(state, s);
        double a[4];
        ComputeYieldGradient(state, m, a, unit);
        double slope = 0;
        for (int i = 0; i < 4; ++i) slope += a[i] * ds[i];
        // The increment runs along the surface here, so F hardly changes with t and a Newton step
        // would be huge or undefined.
        if (std::fabs(slope) < kSmallSlope) break;
        // The sign is plus because the stress moves against ds as t grows, so dF/dt is -slope.
        // With f = 2 and slope = 40, t goes from 0.25 to 0.30, which shortens the elastic part and
        // lowers F.
        t += f / slope;
        at(t, s);
        f = YieldAt(start, m, s, apex, unit);
    }
    // A t outside the increment, or a NaN, fails this test and leaves the interpolated guess with
    // its own F.
    if (t >= 0 && t <= 1) {
        alpha = t;
        f1 = f;
    }
}

// Walks the stress along the yield gradient taken at the starting stress, in equal small steps,
// until F changes sign. The direction is not renewed on the way. If the steps run out first, the
// last stress reached stays, with its F in f.
void CorrectYieldDrift(PointStateVector& state, const CurrentMaterialParameters& m, double& f) {
    if (!IsPlasticModel(m.model)) return;
    double s0[4], a[4];
    for (int i = 0; i < 4; ++i) s0[i] = state.stress[i];
    const double f0 = f;
    ComputeYieldGradient(state, m, a);
    // The shear counts twice because the stress tensor holds it in two symmetric places.
    const double norm = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + 2 * a[3] * a[3]);
    // Without a direction there is nothing to walk along, and the division below would fail.
    if (norm == 0) return;
    // Each step is a stress distance of one hundredth of F, against the gradient when F is
    // positive and along it when negative. For f0 = 2 the steps are -0.02, and fifty of them cover
    // a distance of 1.
    const double h = -0.01 * f0;
    double distance = h, previous = f0;
    for (int step = 0; step < kDriftSteps; ++step) {
        double s[4];
        for (int i = 0; i < 4; ++i) s[i] = s0[i] + distance * a[i] / norm;
        bool apex = false;
        const double now = YieldAt(state, m, s, apex, 1);
        // F moving away from zero means the walk does harm, so the starting stress and F are put
        // back whole, not just the last step undone.
        if (std::fabs(now) > std::fabs(previous)) {
            SetStress(state, s0);
            f = f0;
            return;
        }
        SetStress(state, s);
        f = now;
        if (previous * now < 0) return;
        previous = now;
        distance += h;
    }
}

// Advances one point by the strain increment de. The start state is copied first because the trial
// stress, the crossing and the overshoot are measured from it while `state` is being changed.
// `strain` is added to in place, and yieldState is read as the point's previous condition before
// it is overwritten.
int UpdatePlasticPoint(PointStateVector& state, float strain[4], int& yieldState,
                       const CurrentMaterialParameters& m, const double elastic[16], const double de[4],
                       const PlasticPointSettings& settings) {
    const PointStateVector start = state;
    const double unit = settings.unit;
    const bool criticalState = m.model == kCamClay || m.model == kModifiedCamClay;
    double pointElastic[16];
    // The stiffness of a critical-state point follows its own mean stress and void ratio, so the
    // element's shared matrix is not used. It is formed once at the start state and held for the
    // whole increment.
    if (criticalState) FormCriticalStateElasticMatrix(start, m, unit, pointElastic);
    const double* d = criticalState ? pointElastic : elastic;
    double s0[4], ds[4], s1[4];
    for (int i = 0; i < 4; ++i) s0[i] = start.stress[i];
    Multiply(d, de, ds);
    for (int i = 0; i < 4; ++i) s1[i] = s0[i] + ds[i];
    bool apex1 = false;
    double f1 = YieldAt(start, m, s1, apex1, unit);
    // F at the start decides only for a point not yet yielding whose trial stress reaches the surface: where
    // the increment crosses it. A trial stress inside leaves the point elastic, and a yielding point takes
    // the increment as its yield state says, whatever F it starts from.
    const auto startYield = [&] {
        bool apex0 = false;
        return EvaluateYieldFunction(start, m, apex0, unit);
    };

    bool plastic = false;
    double alpha = 0;
    // In the first iteration a yielding point may unload: if its trial stress falls inside the
    // surface, the increment is elastic and the yield state returns to 0.
    if (settings.iteration <= 1) {
        if (yieldState >= kYielding) {
            plastic = f1 >= 0 || apex1;
            alpha = plastic ? 1 : 0;
        } else if (f1 >= 0 || apex1) {
            const double f0 = startYield();
            if (f0 >= 0) {
                plastic = true;
                alpha = 1;
            } else if (f1 > 0 || apex1) {
                // The point starts inside and ends outside, so only the part after the crossing is
                // plastic.
                plastic = true;
                FindYieldIntersection(start, m, ds, f0, f1, settings.tolerance, alpha, unit);
            }
        }
    } else if (yieldState < kYielding) {
        // In later iterations a point that newly reaches the surface is wholly plastic unless it
        // started inside, when the crossing splits the increment.
        if (f1 >= 0) {
            plastic = true;
            alpha = 1;
            const double f0 = startYield();
            if (f0 < 0) FindYieldIntersection(start, m, ds, f0, f1, settings.tolerance, alpha, unit);
        }
    } else {
        // After the first iteration a yielding point is kept plastic and cannot unload. The floor
        // on f1 matters because the sub-step count uses the magnitude of F: for F in stress units
        // with unit = 1, a value of -5 would otherwise ask for six sub-steps instead of one.
        plastic = true;
        alpha = 1;
        if (f1 <= 0.001) f1 = 0.001;
    }
    yieldState = plastic ? (apex1 ? kYieldingAtApex : kYielding) : 0;

    double s[4];
    for (int i = 0; i < 4; ++i) {
        // The elastic part is applied in one go, which brings the stress to the crossing. With
        // alpha = 0 this is the full trial stress, and with alpha = 1 the starting stress.
        s[i] = s0[i] + (1 - alpha) * ds[i];
        strain[i] += static_cast<float>((1 - alpha) * de[i]);
    }
    double plasticSum[4] = {};
    if (!plastic) {
        SetStress(state, s);
        // The plastic strain is zero here, but de is still passed because the void ratio of a
        // critical-state point changes with elastic strain too.
        UpdateHardeningState(state, m, plasticSum, true, de, unit);
        return 1;
    }
    // Completes the total strain: the elastic share was added above, so the two together make the
    // whole of de.
    for (int i = 0; i < 4; ++i) strain[i] += static_cast<float>(alpha * de[i]);
    if (m.model == kElasticPlastic && apex1) {
        // Beyond the apex the point is put at a mean stress of one kilopascal and the apex shear: a stress of
        // a larger mean is scaled down to it; one of a smaller mean, or a tension, scaled up to it would have
        // its deviator blown up or turned round, so its normal stresses are all one kilopascal.
        const double p = (s[0] + s[1] + s[2]) / 3;
        // Normal stresses of 6, 3 and 3 with unit = 1 have p = 4 and become 1.5, 0.75 and 0.75,
        // whose mean is one. Division happens only when p is above unit, so p cannot be zero.
        for (int i = 0; i < 3; ++i) s[i] = p <= unit ? unit : s[i] * unit / p;
        s[3] = settings.apexShear;
        yieldState = kYielding;
        SetStress(state, s);
        return 1;
    }
    // The overshoot in stress units sets the sub-steps, whatever the model's F measures.
    const double overshoot = std::fabs(StressYieldAt(start, m, s1, f1, unit));
    const int n = PlasticSubsteps(overshoot, unit);
    double dsn[4];
    // The sub-steps share only the plastic part of the increment equally; the elastic part is
    // already in s.
    for (int i = 0; i < 4; ++i) dsn[i] = alpha / n * ds[i];
    for (int k = 0; k < n; ++k) {
        // The state must carry the current stress before the gradients are formed or the kept ones
        // are matched against it.
        SetStress(state, s);
        double plasticStrain[4], relaxed[4];
        const PointGradients* given = settings.startGradients;
        // Kept gradients can serve only the first sub-step, as later ones start from another
        // stress. They also fail to match when the elastic part has already moved the point to the
        // crossing.
        if (k == 0 && given && given->FormedAt(state))
            ComputePlasticStrainIncrement(state, m, d, given->a, given->b, dsn, plasticStrain);
        else
            ComputePlasticStrainIncrement(state, m, d, dsn, plasticStrain, unit);
        // The stress gains the elastic sub-increment less D times the plastic strain, which is the
        // part relaxed by yielding.
        Multiply(d, plasticStrain, relaxed);
        for (int i = 0; i < 4; ++i) {
            plasticSum[i] += plasticStrain[i];
            s[i] += dsn[i] - relaxed[i];
        }
    }
    SetStress(state, s);
    // Hardening is brought up to date once, after the sub-steps, from the summed plastic strain.
    // The yield state is handed over only for critical-state models, which replace it by 3 or 4
    // according to the mean stress.
    UpdateHardeningState(state, m, plasticSum, false, de, unit, criticalState ? &yieldState : nullptr);
    bool apex = false;
    // F is evaluated anew because both the stress and the hardening values have changed since the
    // trial.
    double f = EvaluateYieldFunction(state, m, apex, unit);
    if (std::fabs(f) > settings.tolerance) CorrectYieldDrift(state, m, f);
    return 1;
}

namespace {

// The point matrices of an elasto-plastic element: elastic in a step's first iteration and at points
// inside the surface, elasto-plastic at yielding ones.
class PlasticPointMaterial final : public vh::fe::PointMaterial {
  public:
    // `kept`, when given, the element's first point's entry of the gradients kept for the update; the
    // element is of material `material`.
    PlasticPointMaterial(const StressJob& job, const CurrentMaterialParameters& m, const double* d, int first,
                         int stressType, bool elasticOnly, double unit, PointGradients* kept, int material)
        : job_(job),
          m_(m),
          d_(d),
          first_(first),
          stressType_(stressType),
          elasticOnly_(elasticOnly),
          unit_(unit),
          kept_(kept),
          material_(material) {}
    // The elastic case is settled first for models with a constant D, without building a state. A
    // critical-state point has to build it even when elastic, since its D comes from its stress.
    bool Matrix(int point, const vh::fe::StrainPoint&, double* d) override {
        const StressPointArrays& a = job_.run.points;
        const std::size_t at = static_cast<std::size_t>(first_ + point);
        const bool criticalState = m_.model == kCamClay || m_.model == kModifiedCamClay;
        if (!criticalState && (elasticOnly_ || a.yieldState[at] < kYielding)) {
            std::copy_n(d_, 16, d);
            return true;
        }
        const PointStateVector state =
            BuildPointState(a, &a.stress[4 * at], a.porePressure[at], first_ + point, stressType_);
        if (m_.model != kCamClay && m_.model != kModifiedCamClay) {
            double a[4], b[4];
            ComputeYieldAndFlowGradients(state, m_, a, b);
            // Kept for the stress update that follows, so that it need not form them again at an
            // unchanged stress. Points that stay elastic do not refresh their entry; an old one is
            // screened out by FormedAt if the stress has moved.
            if (kept_) kept_[point].Keep(state, material_, a, b);
            return FormElastoPlasticMatrix(state, m_, d_, a, b, d);
        }
        double elastic[16];
        FormCriticalStateElasticMatrix(state, m_, unit_, elastic);
        if (elasticOnly_ || a.yieldState[at] < kYielding) {
            std::copy_n(elastic, 16, d);
            return true;
        }
        return FormElastoPlasticMatrix(state, m_, elastic, d, unit_);
    }

  private:
    // The references and pointers are borrowed, so the object must not outlive the call to
    // Stiffness that owns the parameters and the matrix.
    const StressJob& job_;
    const CurrentMaterialParameters& m_;
    const double* d_;
    int first_, stressType_;
    bool elasticOnly_;
    double unit_;
    // Null when no store has been sized; otherwise the element's points follow one another from
    // here.
    PointGradients* kept_;
    int material_;
};

}  // namespace

// Fills the 16 by 16 matrix k and returns 0 on success, the reverse of the stress routines, which
// return 1. k is cleared first, and the layout must have been set or the element is refused as an
// unknown model.
int StressSoilModels::Stiffness(const StressJob& job, int e, double* k) {
    std::fill_n(k, 256, 0.0);
    const StressProblem& p = job.problem;
    const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
    CurrentMaterialParameters m;
    if (!layout || !LoadMaterialParameters(p, element.material, m)) return kUnknownModel;
    if (m.model == kNonlinearElastic) {
        // The nonlinear routine signals success with 1, so its result is translated into the codes
        // used here.
        const int formed = FormNonlinearElementStiffness(job, *layout, e, iteration, k);
        return formed == 1 ? 0 : formed == kNonlinearBadElement ? kBadArea : kReported;
    }
    if (m.model == kSlipSurface) {
        FormSlipElementStiffness(p, job.run.points, layout->firstGaussPoint[static_cast<std::size_t>(e)], e,
                                 k);
        return 0;
    }
    if (!IsPlasticModel(m.model)) return kUnknownModel;
    double d[16];
    ElasticMatrixOf(m, d);
    const int stressType = p.materials[static_cast<std::size_t>(element.material - 1)].parameterType;
    const int first = layout->firstGaussPoint[static_cast<std::size_t>(e)];
    // The first iteration uses elastic matrices throughout, as does any iteration with
    // elasticStiffness set. A unit scale that is not positive counts as one.
    PlasticPointMaterial material(job, m, d, first, stressType, iteration <= 1 || elasticStiffness,
                                  p.unitScale > 0 ? p.unitScale : 1.0, KeptGradients(job, first),
                                  element.material);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(p, e, coordinates);
    return vh::fe::IntegrateStiffness(vector, material, k) == vh::fe::IntegrationResult::kDone ? 0 : kBadArea;
}

void StressSoilModels::ReportFailure(const StressJob& job, int e, int code) {
    if (code == kBadArea) {
        ReportBadElementArea(job, e);
    } else if (code != kReported) {
        job.Message(kMsgInvalidModel);
    }
}

// Returns 1 when the points of the element are updated, and 0 after a message or when the job is
// no longer active. Points done before a stop keep their new values, so a failed element is left
// partly advanced.
int StressSoilModels::UpdateStresses(const StressJob& job, const StressEquationLayout& layout,
                                     const StressStepVectors& vectors, int e) {
    const StressProblem& p = job.problem;
    StressPointArrays& a = job.run.points;
    const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const StressSolverMaterial& material = p.materials[static_cast<std::size_t>(element.material - 1)];
    CurrentMaterialParameters m;
    if (material.model == kNonlinearElastic)
        return UpdateNonlinearElasticStresses(job, layout, vectors, e, iteration);
    // Slip-surface elements, which Stiffness accepts, are turned away here along with unknown
    // models.
    if (!LoadMaterialParameters(p, element.material, m) || !IsPlasticModel(m.model)) {
        job.Message(kMsgInvalidModel);
        return 0;
    }
    double d[16];
    ElasticMatrixOf(m, d);
    PlasticPointSettings settings;
    settings.unit = p.unitScale > 0 ? p.unitScale : 1.0;
    // Without a positive tolerance in the problem, a tenth of a kilopascal is used.
    settings.tolerance = p.yieldTolerance > 0 ? p.yieldTolerance : settings.unit / 10;
    settings.iteration = iteration;
    settings.apexShear = m.model == kElasticPlastic ? ApexShear(m, settings.unit) : 0;

    double du[16];
    GatherElementDisplacements(p, layout, e, vectors.rightHandSide, du);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(p, e, coordinates);
    const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
    for (int g = 0; g < element.integrationOrder; ++g) {
        if (!job.Active()) return 0;
        vh::fe::StrainPoint at;
        if (vh::fe::ComputeStrainPoint(vector, g, at) != vh::fe::IntegrationResult::kDone) {
            ReportBadElementArea(job, e);
            return 0;
        }
        double de[4] = {};
        for (int i = 0; i < 4; ++i) {
            // The strain increment is B du, with B stored as four rows of sixteen.
            for (int j = 0; j < 16; ++j) de[i] += at.b[16 * i + j] * du[j];
        }
        const int point = first + g;
        const std::size_t i4 = 4 * static_cast<std::size_t>(point);
        float* stress = &a.stress[i4];
        float start[4];
        // The stress before the update is copied because the array is overwritten below, while the
        // pore pressure change needs both it and the change.
        std::copy_n(stress, 4, start);
        // The state takes the saved pore pressure, whereas the stiffness pass used the current
        // one. Kept gradients are therefore reused only where the two are identical.
        PointStateVector state = BuildPointState(
            a, stress, a.savedPorePressure[static_cast<std::size_t>(point)], point, material.parameterType);
        int yieldState = a.yieldState[static_cast<std::size_t>(point)];
        const PointGradients* kept = KeptGradients(job, point);
        // Gradients formed for another material are dropped here, since FormedAt would not notice
        // the difference.
        settings.startGradients = kept && kept->material == element.material ? kept : nullptr;
        if (!UpdatePlasticPoint(state, &a.strain[i4], yieldState, m, d, de, settings)) {
            job.Message(kMsgNoReductionFactor);
            return 0;
        }
        a.yieldState[static_cast<std::size_t>(point)] = yieldState;
        a.state1[static_cast<std::size_t>(point)] = state.state1;
        a.state2[static_cast<std::size_t>(point)] = state.state2;
        float change[4];
        for (int i = 0; i < 4; ++i) change[i] = state.stress[i] - start[i];
        const float du0 = ComputePorePressureChange(job, start, change, e, point, material.parameterType);
        for (int i = 0; i < 4; ++i) stress[i] = state.stress[i];
        // The pore pressure change raises the three normal stresses equally and leaves the shear
        // alone. The undrained type is exempt, so its stresses stay as the point update left them.
        if (material.parameterType != kUndrainedParameterStressType) {
            for (int i = 0; i < 3; ++i) stress[i] += du0;
        }
        float s1 = 0, s3 = 0;
        const float difference = ComputePrincipalDifference(stress, s1, s3);
        // A running maximum: it does not fall when the point unloads.
        float& largest = a.maxPrincipalDifference[static_cast<std::size_t>(point)];
        largest = std::max(largest, difference);
    }
    return 1;
}

// Null unless the store matches the present point count, in which case callers form the gradients
// afresh. The pointer is valid only until KeepPointGradients next resizes the store.
PointGradients* StressSoilModels::KeptGradients(const StressJob& job, int point) {
    if (gradients_.size() != static_cast<std::size_t>(job.run.points.PointCount())) return nullptr;
    return &gradients_[static_cast<std::size_t>(point)];
}

// Has to run before Stiffness for gradients to be kept. It also wipes old entries back to material
// 0, and leaves the store empty when there are no elasto-plastic elements.
void StressSoilModels::KeepPointGradients(const StressJob& job) {
    gradients_.assign(
        job.run.counts.elastoPlastic > 0 ? static_cast<std::size_t>(job.run.points.PointCount()) : 0,
        PointGradients{});
}

// Gives the points of Cam-Clay and Modified Cam-Clay elements their starting void ratio (state1)
// and critical-state pressure (state2), from stresses and pore pressures that must already be in
// place. Other elements are passed over.
int InitCriticalStateModels(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& p = job.problem;
    StressPointArrays& a = job.run.points;
    const double unit = p.unitScale > 0 ? p.unitScale : 1.0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const StressSolverMaterial& material = p.materials[static_cast<std::size_t>(element.material - 1)];
        if (material.model != kCamClay && material.model != kModifiedCamClay) continue;
        const bool camClay = material.model == kCamClay;
        const double ocr = material.p[0], lambda = material.p[1], gamma = material.p[2],
                     given = material.p[3];
        const double kappa = material.q[1], mu = material.q[2], k0 = material.ko;
        // The pressure at which the volume equation below reaches v = 1, no voids left, for a
        // point at its preconsolidation pressure with px = pc / e. With lambda = 0.2, kappa = 0.05
        // and gamma = 3 it is exp(2.15 / 0.2), about 46600.
        const double pMax = std::exp((lambda - kappa + gamma - 1) / lambda);
        for (int g = 0; g < element.integrationOrder; ++g) {
            const std::size_t at =
                static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)] + g);
            const double u = a.porePressure[at];
            const float* s = &a.stress[4 * at];
            const double effective[4] = {s[0] - u, s[1] - u, s[2] - u, s[3]};
            double pc = given;
            // With no pressure given, it comes from the surface through the past stress under K0
            // conditions. For ocr = 2, a vertical effective stress of 50, k0 = 0.5 and mu = 1, sy
            // is 100, the mean 66.7 and the deviator 50. That gives pc = 104.2 for Modified
            // Cam-Clay and 141.1 for Cam-Clay.
            if (!(given > 0)) {
                const double sy = ocr * effective[1];
                const double consolidated[4] = {k0 * sy, sy, k0 * sy, 0};
                double pcs = 0, qcs = 0;
                MeanAndDeviatorStress(consolidated, unit, pcs, qcs);
                pc = camClay ? pcs * std::exp(qcs / (mu * pcs)) : qcs * qcs / (mu * mu * pcs) + pcs;
            }
            // The ratio of over-consolidation is a floor of one kilopascal times it, a pressure.
            pc = std::max(std::min(pc, pMax), ocr * unit);
            // Because of the floor just applied, this can happen only with an over-consolidation
            // ratio below one.
            if (pc < unit) {
                job.Message(kMsgNoPreconsolidation);
                return 0;
            }
            // The critical-state pressure is half of pc for Modified Cam-Clay and close to pc / e
            // for Cam-Clay.
            const double px = camClay ? pc * 0.3678790673766754 : pc * 0.5;
            double mean = 0, q = 0;
            MeanAndDeviatorStress(effective, unit, mean, q);
            // The specific volume on the swelling line through the present mean stress, which is
            // floored at unit so the logarithm is defined. With the soil above, a mean of 33.3 and
            // px = 52.1, v is 3 - 0.175 - 0.593 = 2.232 and the void ratio 1.232.
            double v = gamma - kappa * std::log(mean) - (lambda - kappa) * std::log(px);
            // Keeps the void ratio from going negative.
            if (v <= 1) v = 1;
            a.state1[at] = static_cast<float>(v - 1);
            a.state2[at] = static_cast<float>(px);
        }
    }
    return 1;
}

}  // namespace vh::stress
