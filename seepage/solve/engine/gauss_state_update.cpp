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

const SolverMaterial& MaterialOf(int e) {
    return g_solverProblem.materials[g_solverProblem.elements[e].material - 1];
}

void StoreWaterContent(int e, int g, float theta, float slope) {
    if (!(slope >= 1e-25f)) slope = 1e-25f;
    if (theta < 0) theta = 0;
    GaussStateValue(e, 2, g) = theta;
    GaussStateValue(e, 3, g) = slope;
}

}  // namespace

int ComputeSteadyGaussPointWaterContents() {
    const SolverProblem& p = g_solverProblem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverMaterial& material = MaterialOf(e);
        for (int g = 0; g < p.elements[e].integrationOrder; ++g) {
            if (material.waterContentFunction == 0 || material.conductivityFunction == 0) {
                GaussStateValue(e, 2, g) = 0;
                GaussStateValue(e, 3, g) = 0;
                continue;
            }
            const std::vector<SolverFunctionPoint>& points =
                p.waterContentFunctions[material.waterContentFunction - 1].points;
            const float u = GaussStateValue(e, 1, g);
            StoreWaterContent(e, g, WaterContentAt(points, u), FunctionSlope(points, u));
        }
    }
    return 1;
}

float RefreshGaussPointWaterContent(const float* n, int e, int g) {
    const SolverProblem& p = g_solverProblem;
    const SolverMaterial& material = MaterialOf(e);
    if (material.conductivityFunction == 0) {
        GaussStateValue(e, 2, g) = 0;
        GaussStateValue(e, 3, g) = 0;
        return 0;
    }
    if (material.waterContentFunction == 0) {
        ReportSeepageMessage(1156);
        return -1.0f;
    }
    const std::vector<SolverFunctionPoint>& points =
        p.waterContentFunctions[material.waterContentFunction - 1].points;
    const auto [u, up] = PressuresAt(n, p.elements[e]);
    float theta, slope;
    if (std::fabs(u) >= 1e-10f) {
        theta = WaterContentAt(points, u);
        slope = std::fabs(u - up) < 0.01f * std::fabs(u) ? FunctionSlope(points, u)
                                                         : WaterContentChordSlope(points, u, up);
    } else {
        theta = FunctionValue(points, u);
        slope = FunctionSlope(points, u);
    }
    StoreWaterContent(e, g, theta, slope);
    return p.unitWeightOfWater * GaussStateValue(e, 3, g);
}

int RefreshGaussPointState() {
    const SolverProblem& p = g_solverProblem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[e];
        const SolverMaterial& material = MaterialOf(e);
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, element.integrationOrder);
        for (int g = 0; g < element.integrationOrder; ++g) {
            if (material.conductivityFunction == 0) {
                GaussStateValue(e, 0, g) = 0;
                GaussStateValue(e, 1, g) = 0;
                continue;
            }
            float n[8];
            ComputeShapeFunctions(n, table[g].s, table[g].t, element.nodes);
            if (RefreshGaussPointWaterContent(n, e, g) == -1.0f) return 0;
            float u = PressuresAt(n, element).u;
            if (p.view == kPlanView && u < 0) u = 0;
            const float logK =
                FunctionValue(p.conductivityFunctions[material.conductivityFunction - 1].points, u);
            GaussStateValue(e, 0, g) = std::pow(10.0f, logK);
            GaussStateValue(e, 1, g) = u;
        }
    }
    return 1;
}

}  // namespace vh::seepage
