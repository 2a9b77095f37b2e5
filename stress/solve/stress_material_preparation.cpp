/*
 * Rewrites a material's p and q slots in place, from the values of the file to those the soil
 * models use; what a slot means depends on the model. The stages build on each other: the model
 * number is checked, angles become radians, Poisson's ratios are limited, derived values are
 * stored, and last the moduli or slopes are checked. It must run once per material after reading,
 * because a second pass would convert the angles again.
 */
#include "stress/solve/stress_material_preparation.h"

#include <cmath>
#include <string>

#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kLeastPoisson = 0.01f;
constexpr float kLargestPoisson = 0.49f;

// A value on a bound returns that bound; a NaN fails both tests and comes back unchanged.
float Limited(float value, float low, float high) {
    if (value >= high) return high;
    if (value <= low) return low;
    return value;
}

}  // namespace

int PrepareStressMaterial(const StressJob& job, int number) {
    const StressProblem& problem = job.problem;
    StressSolverMaterial& m = job.problem.materials[static_cast<std::size_t>(number - 1)];
    float* p = m.p;
    float* q = m.q;
    // Reports the message with the material's number and yields the 0 that the caller returns. A
    // refusal from the last switch leaves the slots already converted.
    const auto refuse = [&](int id) {
        job.Message(id, std::to_string(number));
        return 0;
    };
    if (m.model < kNoModel || m.model > kLargestModel) return refuse(kMsgInvalidModel);

    // The angles of the file are in degrees; a negative one of the Phi B kind counts as none.
    if (m.model == kNonlinearElastic) p[6] = (p[6] <= 0 ? 0.0f : p[6]) * kRadiansPerDegree;
    if (m.model == kElasticPlastic) p[2] = (p[2] <= 0 ? 0.0f : p[2]) * kRadiansPerDegree;

    switch (m.model) {
        case kLinearElastic:
        case kElasticPlastic:
        case kStrainSoftening:
        case kCamClay:
        case kModifiedCamClay:
            q[0] = Limited(q[0], kLeastPoisson, kLargestPoisson);
            break;
        case kNonlinearElastic:
            // The first ratio is raised to the second before either is limited: 0.2 and 0.6 become
            // 0.49 and 0.49.
            q[0] = std::fmax(q[0], q[5]);
            if (q[0] >= kLargestPoisson) q[0] = kLargestPoisson;
            q[5] = q[5] < 0 ? kLeastPoisson : Limited(q[5], kLeastPoisson, kLargestPoisson);
            break;
        default:
            break;
    }
    if (m.model == kAnisotropicElastic) q[2] *= kRadiansPerDegree;
    if (m.model == kNonlinearElastic) q[4] *= kRadiansPerDegree;
    if (m.model == kElasticPlastic) {
        // Converted first, since the fallback below copies q[1] as radians and must not convert it
        // twice.
        q[1] *= kRadiansPerDegree;
        // Files written before materials kept a dilation angle of their own dilate at the friction angle.
        q[2] = q[2] < 1e-19f && problem.version < kStressDilationSince ? q[1] : q[2] * kRadiansPerDegree;
    }

    switch (m.model) {
        case kAnisotropicElastic: {
            const float nu1 = q[0] >= 1.0f ? 0.99f : (q[0] < -1.0f ? -0.99f : q[0]);
            // With p[0] = 1000, p[1] = 2000 and q[1] = 0.3, r is 0.09, so a q[0] of 0.95 exceeds
            // 0.91 and becomes 0.90. A zero p[1] skips the division here and is refused further
            // down.
            const float r = p[1] != 0 ? 2.0f * q[1] * q[1] * p[0] / p[1] : 0.0f;
            if (nu1 >= 1.0f - r) q[0] = 0.99f - r;
            p[7] = std::cos(q[2]);
            q[7] = std::sin(q[2]);
            break;
        }
        case kNonlinearElastic:
            if (p[6] > 0) q[6] = std::tan(p[6]);
            p[7] = std::cos(q[4]);
            q[7] = std::sin(q[4]);
            break;
        case kElasticPlastic:
            if (p[2] > 0) q[6] = std::tan(p[2]);
            p[5] = std::cos(q[2]);
            q[5] = std::sin(q[2]);
            p[7] = std::cos(q[1]);
            q[7] = std::sin(q[1]);
            break;
        case kStrainSoftening:
            // A fall from 50 to 20 over a strain of 0.1 gives a rate of 300. Equal strengths have
            // no fall to spread, so fixed values replace the quotient.
            if (std::fabs(p[1] - q[1]) > 1e-19f) {
                q[2] = (p[1] - q[1]) / p[2];
            } else {
                p[2] = 0;
                q[2] = 1e19f;
            }
            break;
        case kCamClay:
        case kModifiedCamClay:
            q[3] = p[0];
            // The sine of the friction angle from the critical-state slope: 1.2 gives 3.6 / 7.2 =
            // 0.5, and a ko that was not given becomes 1 - 0.5 = 0.5.
            q[6] = 3.0f * q[2] / (q[2] + 6.0f);
            if (m.ko <= 0) m.ko = 1.0f - q[6];
            break;
        case kSlipSurface: {
            const float least = 10.0f * problem.unitScale;
            // Written as a negated comparison so that a NaN is raised to the least value too.
            if (!(p[0] > least)) p[0] = least;
            if (!(q[0] > least)) q[0] = least;
            break;
        }
        default:
            break;
    }

    switch (m.model) {
        case kLinearElastic:
        case kElasticPlastic:
        case kStrainSoftening:
            if (!(p[0] > 0)) return refuse(kMsgModulusNotPositive);
            break;
        case kAnisotropicElastic:
            if (!(p[0] > 0 && p[1] > 0)) return refuse(kMsgModulusNotPositive);
            break;
        case kNonlinearElastic:
            if (!(p[0] > 0 || p[1] > 0)) return refuse(kMsgModulusNotPositive);
            break;
        case kCamClay:
        case kModifiedCamClay:
            if (!(p[1] > 0 && q[1] > 0)) return refuse(kMsgSlopeNotPositive);
            // Keeps lambda minus kappa above zero, which the hardening terms of the Cam-Clay
            // models divide by.
            if (!(p[1] > q[1])) return refuse(kMsgKappaNotBelowLambda);
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace vh::stress
