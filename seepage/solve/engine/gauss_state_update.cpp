/*
 * Recomputes the stored state of the integration points from the current heads or from pressures
 * already stored. Each point holds conductivity, pressure, water content and water-content slope
 * as components 0 to 3. The steady routine reads component 1, so pressures must be stored before
 * it runs; the full refresh works from nodal heads and fills in all four for active elements. Both
 * need the functions to be fitted first.
 */
#include "seepage/solve/engine/gauss_state_update.h"

#include <cmath>

#include "fe/interpolation.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/point_pressures.h"
#include "seepage/solve/engine/property_functions.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

const SolverMaterial& MaterialOf(const SeepageJob& job, int e) {
    return job.problem.materials[job.problem.elements[e].material - 1];
}

void StoreWaterContent(const SeepageJob& job, int e, int g, float theta, float slope) {
    // Written as a negated test so that a NaN slope is raised to the floor as well.
    if (!(slope >= 1e-25f)) slope = 1e-25f;
    if (theta < 0) theta = 0;
    GaussStateValue(job, e, 2, g) = theta;
    GaussStateValue(job, e, 3, g) = slope;
}

}  // namespace

int ComputeSteadyGaussPointWaterContents(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverMaterial& material = MaterialOf(job, e);
        for (int g = 0; g < p.elements[e].integrationOrder; ++g) {
            // Without both functions there is no water content to give, so zeros are stored and no
            // message is shown, unlike in the refresh below.
            if (material.waterContentFunction == 0 || material.conductivityFunction == 0) {
                GaussStateValue(job, e, 2, g) = 0;
                GaussStateValue(job, e, 3, g) = 0;
                continue;
            }
            const std::vector<SolverFunctionPoint>& points =
                p.waterContentFunctions[material.waterContentFunction - 1].points;
            const float u = GaussStateValue(job, e, 1, g);
            StoreWaterContent(job, e, g, WaterContentAt(points, u), FunctionSlope(points, u));
        }
    }
    return 1;
}

float RefreshGaussPointWaterContent(const SeepageJob& job, const float* n, int e, int g) {
    const SolverProblem& p = job.problem;
    const SolverMaterial& material = MaterialOf(job, e);
    if (material.conductivityFunction == 0) {
        GaussStateValue(job, e, 2, g) = 0;
        GaussStateValue(job, e, 3, g) = 0;
        return 0;
    }
    if (material.waterContentFunction == 0) {
        ReportSeepageMessage(job, 1156);
        return -1.0f;
    }
    const std::vector<SolverFunctionPoint>& points =
        p.waterContentFunctions[material.waterContentFunction - 1].points;
    const auto [u, up] = PressuresAt(job, n, p.elements[e]);
    float theta, slope;
    // Above this limit the slope depends on how far u lies from up. With u = -10 and up = -9.95
    // the gap of 0.05 is under 1% of u (0.1), so the tangent at u is used; with up = -9 it is the
    // chord between the two pressures. Close to zero, 1% of u is too small to compare with, so the
    // tangent is used directly.
    if (std::fabs(u) >= 1e-10f) {
        theta = WaterContentAt(points, u);
        slope = std::fabs(u - up) < 0.01f * std::fabs(u) ? FunctionSlope(points, u)
                                                         : WaterContentChordSlope(points, u, up);
    } else {
        theta = FunctionValue(points, u);
        slope = FunctionSlope(points, u);
    }
    StoreWaterContent(job, e, g, theta, slope);
    // Reads back the stored slope, so the result includes the 1e-25 floor.
    return p.unitWeightOfWater * GaussStateValue(job, e, 3, g);
}

int RefreshGaussPointState(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[e];
        const SolverMaterial& material = MaterialOf(job, e);
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, element.integrationOrder);
        for (int g = 0; g < element.integrationOrder; ++g) {
            if (material.conductivityFunction == 0) {
                GaussStateValue(job, e, 0, g) = 0;
                GaussStateValue(job, e, 1, g) = 0;
                continue;
            }
            float n[8];
            ComputeShapeFunctions(n, table[g].s, table[g].t, element.nodes);
            // Exactly -1 marks a missing function; a positive unit weight times the floored slope
            // cannot produce it. Points refreshed before the failure keep their new state.
            if (RefreshGaussPointWaterContent(job, n, e, g) == -1.0f) return 0;
            float u = PressuresAt(job, n, element).u;
            // In plan view a negative pressure is raised to 0 before the lookup, and the raised
            // value is stored: -3 reads the conductivity at 0. The water content above was found
            // without this limit.
            if (p.view == kPlanView && u < 0) u = 0;
            const float logK =
                FunctionValue(p.conductivityFunctions[material.conductivityFunction - 1].points, u);
            // The fitted curve holds log10 K, so a value of -5 is stored as a conductivity of
            // 1e-5.
            GaussStateValue(job, e, 0, g) = std::pow(10.0f, logK);
            GaussStateValue(job, e, 1, g) = u;
        }
    }
    return 1;
}

}  // namespace vh::seepage
