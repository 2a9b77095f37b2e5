/*
 * Gathers what the soil models read at an integration point and supplies the stress services they
 * share. A material number becomes a slot array, from which the starting state values of the
 * active elements' points are written into the run's arrays; a point's state is later built from
 * those arrays as a separate copy. The pore pressure change of an undrained point is the one
 * service here that writes back to the run, so calling it twice for one increment counts that
 * increment twice.
 */
#include "stress/solve/stress_point_state.h"

#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_property_functions.h"

namespace vh::stress {

// Stress and pore pressure come from the caller, while the two state values come from the run's
// arrays at the 0-based index `point`. Changing the returned copy leaves the arrays as they were.
PointStateVector BuildPointState(const StressPointArrays& points, const float stress[4], float porePressure,
                                 int point, int stressType) {
    PointStateVector state;
    for (int i = 0; i < 4; ++i) state.stress[i] = stress[i];
    state.porePressure = porePressure;
    state.state1 = points.state1[static_cast<std::size_t>(point)];
    state.state2 = points.state2[static_cast<std::size_t>(point)];
    state.stressType = stressType;
    return state;
}

int GetEffectiveStress(const PointStateVector& state, float stress[4], float& porePressure) {
    for (int i = 0; i < 4; ++i) stress[i] = state.stress[i];
    porePressure = state.porePressure;
    if (state.stressType == kEffectiveStressType || state.stressType == kEffectiveUndrainedStressType) {
        // Only x, y and z are reduced, since water carries no shear. With a total stress of 100
        // and a pore pressure of 30 the criteria see 70.
        for (int i = 0; i < 3; ++i) stress[i] -= porePressure;
    }
    return state.stressType;
}

int LoadMaterialParameters(const StressProblem& problem, int number, CurrentMaterialParameters& parameters) {
    // Clearing first keeps the rule that unused slots read 0, also when the previous contents
    // belonged to a model with more parameters.
    parameters = {};
    const StressSolverMaterial& m = problem.materials[static_cast<std::size_t>(number - 1)];
    const float* p = m.p;
    const float* q = m.q;
    float* v = parameters.values;
    const auto set = [v](std::initializer_list<float> slots) {
        int i = 0;
        for (float value : slots) v[i++] = value;
    };
    parameters.model = m.model;
    switch (m.model) {
        case kNoModel:
            break;
        case kLinearElastic:
        case kSlipSurface:
            set({p[0], q[0]});
            break;
        case kAnisotropicElastic:
            set({p[0], p[1], p[2], q[0], q[1], p[7], q[7]});
            break;
        case kNonlinearElastic:
            set({p[0], p[1], p[2], p[3], p[4], q[0], q[1], q[2], q[3], p[5], p[7], q[7], q[5], q[6]});
            break;
        case kElasticPlastic:
            set({p[0], q[0], p[1], q[1], p[7], q[7], q[6], q[2], p[5], q[5]});
            break;
        case kStrainSoftening:
            set({p[0], q[0], p[1], p[2], q[1], q[2]});
            break;
        case kCamClay:
        case kModifiedCamClay:
            set({q[1], p[1], p[2], q[2], q[0], p[0]});
            break;
        default:
            parameters.model = 0;
            return 0;
    }
    return 1;
}

int InitializeModelState(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    for (std::size_t e = 0; e < problem.elements.size(); ++e) {
        const StressSolverElement& element = problem.elements[e];
        // Points of inactive elements keep whatever state values they already hold.
        if (element.state <= kInactiveElement) continue;
        const StressSolverMaterial& m = problem.materials[static_cast<std::size_t>(element.material - 1)];
        if (m.model == kNoModel) continue;
        CurrentMaterialParameters parameters;
        if (!LoadMaterialParameters(problem, element.material, parameters)) continue;
        for (int g = 0; g < element.integrationOrder; ++g) {
            const std::size_t at = static_cast<std::size_t>(layout.firstGaussPoint[e] + g);
            switch (m.model) {
                case kLinearElastic:
                case kElasticPlastic:
                case kSlipSurface:
                    // The order is crosswise: slot 1 goes to state2 and slot 2 to state1. Code
                    // that reads the state values back has to keep to this order.
                    points.state2[at] = parameters.Slot(1);
                    points.state1[at] = parameters.Slot(2);
                    break;
                case kStrainSoftening:
                    points.state2[at] = 0;
                    points.state1[at] = parameters.Slot(3);
                    break;
                default:
                    break;
            }
        }
    }
    return 1;
}

float ComputePorePressureChange(const StressJob& job, const float start[4], const float change[4],
                                int element, int point, int stressType) {
    StressPointArrays& points = job.run.points;
    const std::size_t at = static_cast<std::size_t>(point);
    if (stressType == kEffectiveStressType) {
        // The coupled change is only reported; the point's pore pressure is not touched here,
        // unlike the undrained branch below.
        return job.problem.Consolidation() ? points.porePressure[at] - points.savedPorePressure[at] : 0.0f;
    }
    if (stressType != kUndrainedParameterStressType) return 0.0f;
    float s1 = 0, s3 = 0;
    ComputePrincipalStresses(start, s1, s3);
    float a = 0, b = 0;
    // B is looked up at the pore pressure and A at the principal stress difference, both from
    // before this increment, so the lookup must precede the additions below.
    if (!EvaluatePorePressureParameters(job, a, b, points.porePressure[at], s1 - s3, element)) return 0.0f;
    const float dx = change[0], dy = change[1], dz = change[2], dxy = change[3];
    const float deviator =
        std::sqrt(6 * dxy * dxy + (dz - dx) * (dz - dx) + (dx - dy) * (dx - dy) + (dy - dz) * (dy - dz));
    // `a` already contains B and the factor 1/sqrt(2) that cancels the sqrt(2) in `deviator`. For
    // a change of 10 in y alone, A = 0.5 and B = 1: deviator = 14.14, a = 0.1179, so du = 1.67 +
    // 3.33 = 5, which is A times the change.
    const float du = a * deviator + b * (dx + dy + dz) / 3;
    points.porePressure[at] += du;
    points.excessPorePressure[at] += du;
    return du;
}

// Centre and radius of Mohr's circle, so s1 is not below s3. For x = 100, y = 40 and xy = 40 the
// centre is 70 and the radius 50, giving 120 and 20.
void ComputePrincipalStresses(const float stress[4], float& s1, float& s3) {
    const float centre = (stress[0] + stress[1]) / 2;
    const float half = (stress[0] - stress[1]) / 2;
    const float radius = std::sqrt(stress[3] * stress[3] + half * half);
    s1 = centre + radius;
    s3 = centre - radius;
}

float ComputePrincipalDifference(const float stress[4], float& s1, float& s3) {
    ComputePrincipalStresses(stress, s1, s3);
    return s1 - s3;
}

}  // namespace vh::stress
