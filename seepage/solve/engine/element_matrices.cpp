/*
 * Integrates an element's matrices by giving the shared fe integrator the material properties at
 * each point. With source 0 these are computed from the current heads and kept as Gauss state:
 * slot 0 conductivity, 1 pressure, 2 water content, 3 its slope. With another source they come
 * from that stored state, so it must have been filled earlier. Changes in conductivity between
 * iterations are limited through the run's previous log K.
 */
#include "seepage/solve/engine/element_matrices.h"

#include <algorithm>
#include <cmath>

#include "fe/conductivity_tensor.h"
#include "fe/interpolation.h"
#include "fe/matrix_ops.h"
#include "fe/scalar_integration.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/point_pressures.h"
#include "seepage/solve/engine/property_functions.h"

using namespace vh::fe;

namespace vh::seepage {

int UpdateGaussPointConductivity(const SeepageJob& job, float* tensor, const float* n, int e, int g) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const SolverElement& element = p.elements[e];
    const SolverMaterial& material = p.materials[element.material - 1];
    ZeroFloatArray(tensor, 4);
    const PointPressures pressures = PressuresAt(job, n, element);
    // A time-dependent run takes the middle of the step: pressures of -10 and -20 give -15.
    float pressure = IsTimeDependent(p.analysisType) ? (pressures.u + pressures.up) / 2 : pressures.u;
    // Written as a negated test so that NaN becomes 0 as well as negative pressures.
    if (p.view == kPlanView && !(pressure >= 0)) pressure = 0;

    float logK;
    // On the first iteration of the starting step, slot 0 already holds the conductivity to use,
    // which must be above 0 for the logarithm. Later iterations and steps go through the
    // material's function.
    const bool fromInitialFile =
        run.initialConditionKind == 2 && run.iteration == 1 && run.currentStep <= run.startStep;
    if (fromInitialFile) {
        logK = std::log10(GaussStateValue(job, e, 0, g));
    } else {
        // The function's values are log10 of conductivity, and its number is 1-based, so callers
        // must keep null elements out.
        logK = FunctionValue(p.conductivityFunctions[material.conductivityFunction - 1].points, pressure);
    }
    // Set before the elements of a first iteration are integrated, several at once: written here only where
    // no assembly did.
    if (run.iteration == 1 && p.kChangeFactor != p.kMaxChange) p.kChangeFactor = p.kMaxChange;
    float& previousLogK = run.previousLogK[run.gaussOffsets[e] + g];
    if (run.iteration > 1) {
        // Limits the move per update in log10 units: with a previous value of -5 and a factor of
        // 0.5, a new -3 becomes -4.5. The first iteration is not limited.
        logK = std::min(logK, previousLogK + p.kChangeFactor);
        logK = std::max(logK, previousLogK - p.kChangeFactor);
    }
    // The limited value is stored, so the next iteration's limit starts from the conductivity
    // actually used.
    previousLogK = logK;

    const float kx = std::pow(10.0f, logK);
    FillConductivityTensor(tensor, kx, material.kRatio, material.kDirection);
    GaussStateValue(job, e, 0, g) = kx;
    GaussStateValue(job, e, 1, g) = pressure;
    return 1;
}

float UpdateGaussPointWaterContent(const SeepageJob& job, const float* n, int e, int g) {
    const SolverProblem& p = job.problem;
    const SolverElement& element = p.elements[e];
    const SolverMaterial& material = p.materials[element.material - 1];
    // Here -1 signals failure, and Capacity compares against exactly that value.
    if (material.waterContentFunction == 0) {
        ReportSeepageMessage(job, 1156);
        return -1.0f;
    }
    const std::vector<SolverFunctionPoint>& points =
        p.waterContentFunctions[material.waterContentFunction - 1].points;
    const PointPressures pressures = PressuresAt(job, n, element);
    const float u = pressures.u, up = pressures.up;
    const float ua = (u + up) / 2;
    float theta, slope;
    if (std::fabs(ua) >= 1e-10f) {
        theta = WaterContentAt(points, ua);
        const float du = u - up;
        // The chord between the two pressures is used when they differ by at least 1% of their
        // mean; closer together, the tangent at the mean avoids dividing by a tiny difference. For
        // -10 and -20 the difference of 10 exceeds 0.15, so the chord is taken.
        slope = std::fabs(du) >= 0.01f * std::fabs(ua) ? WaterContentChordSlope(points, u, up)
                                                       : FunctionSlope(points, ua);
    } else {
        theta = FunctionValue(points, ua);
        slope = FunctionSlope(points, ua);
    }
    // Keeps the slope above zero on flat parts of the curve, and the negated test also replaces
    // NaN.
    if (!(slope >= 1e-25f)) slope = 1e-25f;
    if (theta < 0) theta = 0;
    GaussStateValue(job, e, 2, g) = theta;
    GaussStateValue(job, e, 3, g) = slope;
    // The stored slope is per unit of pressure; the unit weight of water turns the returned one
    // into a slope per unit of head.
    return p.unitWeightOfWater * slope;
}

namespace {

// The seepage material at the integration points: from the current heads (source 0), updating the stored
// state, or from the stored state.
class SeepagePointProperties final : public vh::fe::PointProperties {
  public:
    SeepagePointProperties(const SeepageJob& job, int e, int source) : job_(job), e_(e), source_(source) {}

    bool Tensor(int point, const float* n, float* tensor) override {
        if (source_ == 0) return UpdateGaussPointConductivity(job_, tensor, n, e_, point) != 0;
        return ComputeConductivityTensor(job_, tensor, e_, point) != 0;
    }
    bool Capacity(int point, const float* n, float& capacity) override {
        capacity = source_ == 0 ? UpdateGaussPointWaterContent(job_, n, e_, point)
                                : ComputeStorageCoefficient(job_, e_, point);
        return capacity != -1.0f;
    }

  private:
    // Held by reference, so the job must outlive this object, which lives for one integration
    // call.
    const SeepageJob& job_;
    int e_;
    int source_;
};

}  // namespace

// Hands back the integrator's result without reporting a bad Jacobian, leaving the caller to pass
// it to ReportSeepageElementFailure.
vh::fe::IntegrationResult IntegrateSeepageElement(const SeepageJob& job, int e, float* k, float* m,
                                                  int source) {
    const SolverProblem& p = job.problem;
    const SolverElement& element = p.elements[e];
    float coordinates[16];
    GetElementNodeCoordinates(job, e, coordinates);
    vh::fe::ScalarElement integrated;
    integrated.view = ElementViewOf(element);
    integrated.coordinates = coordinates;
    integrated.pointCount = element.integrationOrder;
    integrated.thickness = element.thickness;
    integrated.axisymmetric = p.view == kAxisymmetric;
    integrated.withCapacity = IsTimeDependent(p.analysisType);
    SeepagePointProperties properties(job, e, source);
    return vh::fe::IntegrateScalarElement(integrated, properties, k, m);
}

void ReportSeepageElementFailure(const SeepageJob& job, int e, vh::fe::IntegrationResult result) {
    // Other failures get no message here; a missing water content function, for one, was reported
    // where it was found.
    if (result == vh::fe::IntegrationResult::kBadJacobian)
        ReportElementAreaError(job, e + 1, IsInfiniteElement(job.problem.elements[e]));
}

int ComputeSeepageElementMatrices(const SeepageJob& job, int e, float* k, float* m, int source) {
    const vh::fe::IntegrationResult result = IntegrateSeepageElement(job, e, k, m, source);
    if (result == vh::fe::IntegrationResult::kDone) return 1;
    ReportSeepageElementFailure(job, e, result);
    return 0;
}

}  // namespace vh::seepage
