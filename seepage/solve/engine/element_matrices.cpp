#include "seepage/solve/engine/element_matrices.h"

#include <algorithm>
#include <cmath>

#include "fe/interpolation.h"
#include "fe/matrix_ops.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/point_pressures.h"
#include "seepage/solve/engine/property_functions.h"

using namespace vh::fe;

namespace vh::seepage {

int UpdateGaussPointConductivity(float* tensor, const float* n, int e, int g) {
    SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    const SolverElement& element = p.elements[e];
    const SolverMaterial& material = p.materials[element.material - 1];
    ZeroFloatArray(tensor, 4);
    const PointPressures pressures = PressuresAt(n, element);
    float pressure = IsTimeDependent(p.analysisType) ? (pressures.u + pressures.up) / 2 : pressures.u;
    if (p.view == kPlanView && !(pressure >= 0)) pressure = 0;

    float logK;
    const bool fromInitialFile =
        run.initialConditionKind == 2 && run.iteration == 1 && run.currentStep <= run.startStep;
    if (fromInitialFile) {
        logK = std::log10(GaussStateValue(e, 0, g));
    } else {
        logK = FunctionValue(p.conductivityFunctions[material.conductivityFunction - 1].points, pressure);
    }
    if (run.iteration == 1) p.kChangeFactor = p.kMaxChange;
    float& previousLogK = run.previousLogK[run.gaussOffsets[e] + g];
    if (run.iteration > 1) {
        logK = std::min(logK, previousLogK + p.kChangeFactor);
        logK = std::max(logK, previousLogK - p.kChangeFactor);
    }
    previousLogK = logK;

    const float kx = std::pow(10.0f, logK);
    const float ky = kx * material.kRatio;
    // Directions under one degree in magnitude leave the tensor unrotated (the comparison keeps a huge
    // direction from a float-to-int conversion that has no result).
    if (std::fabs(material.kDirection) >= 1.0f) {
        const float a = material.kDirection * 0.0055555557f * 3.141593f;
        const float c = std::cos(a), s = std::sin(a);
        tensor[0] = c * c * kx + s * s * ky;
        tensor[3] = s * s * kx + c * c * ky;
        tensor[1] = tensor[2] = c * s * (kx - ky);
    } else {
        tensor[0] = kx;
        tensor[3] = ky;
    }
    GaussStateValue(e, 0, g) = kx;
    GaussStateValue(e, 1, g) = pressure;
    return 1;
}

float UpdateGaussPointWaterContent(const float* n, int e, int g) {
    const SolverProblem& p = g_solverProblem;
    const SolverElement& element = p.elements[e];
    const SolverMaterial& material = p.materials[element.material - 1];
    if (material.waterContentFunction == 0) {
        ReportSeepageMessage(1156);
        return -1.0f;
    }
    const std::vector<SolverFunctionPoint>& points =
        p.waterContentFunctions[material.waterContentFunction - 1].points;
    const PointPressures pressures = PressuresAt(n, element);
    const float u = pressures.u, up = pressures.up;
    const float ua = (u + up) / 2;
    float theta, slope;
    if (std::fabs(ua) >= 1e-10f) {
        theta = WaterContentAt(points, ua);
        const float du = u - up;
        slope = std::fabs(du) >= 0.01f * std::fabs(ua) ? WaterContentChordSlope(points, u, up)
                                                       : FunctionSlope(points, ua);
    } else {
        theta = FunctionValue(points, ua);
        slope = FunctionSlope(points, ua);
    }
    if (!(slope >= 1e-25f)) slope = 1e-25f;
    if (theta < 0) theta = 0;
    GaussStateValue(e, 2, g) = theta;
    GaussStateValue(e, 3, g) = slope;
    return p.unitWeightOfWater * slope;
}

namespace {

// The slots an element's matrices are computed on. The terms of the slots past the fourth of an element of
// corners alone are zeros, which leave every sum (begun at +0) as it is: its matrices come out the same to
// the bit on four.
int ComputedSlots(const SolverElement& element) {
    return CornersOnly(element) ? 4 : 8;
}

// The slots x slots matrix term added into the top left of the 8 x 8 matrix a, as AddMatrix adds.
void AddIntoSlots(float* a, const float* term, int slots) {
    for (int r = 0; r < slots; ++r) AddVector(a + 8 * r, term + slots * r, slots);
}

}  // namespace

int ComputeSeepageElementMatrices(int e, float* k, float* m, int source) {
    const SolverProblem& p = g_solverProblem;
    const SolverElement& element = p.elements[e];
    ZeroMatrix(k, 8, 8);
    ZeroMatrix(m, 8, 8);
    float coordinates[16];
    GetElementNodeCoordinates(e, coordinates);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.integrationOrder);
    const bool storage = IsTimeDependent(p.analysisType);
    const int slots = ComputedSlots(element);

    for (int g = 0; g < element.integrationOrder; ++g) {
        PointGeometry point;
        ComputePointGeometry(element, coordinates, table[g].s, table[g].t, point);
        const float areaFactor =
            p.view == kAxisymmetric ? point.radius * element.thickness : element.thickness;
        if (!(point.determinant > 0)) {
            ReportElementAreaError(e + 1, IsInfiniteElement(element));
            return 0;
        }
        float b[16];
        if (slots == 8) {
            ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        } else {
            float dN[8];
            for (int r = 0; r < 2; ++r) std::copy_n(point.dN + 8 * r, slots, dN + slots * r);
            MultiplyMatrices(b, point.jInverse, dN, 2, 2, slots);
        }
        float tensor[4];
        if (source == 0) {
            if (!UpdateGaussPointConductivity(tensor, point.n, e, g)) return 0;
        } else {
            ComputeConductivityTensor(tensor, e, g);
        }
        const double weight = point.determinant * table[g].ws * table[g].wt * areaFactor;
        float cb[16], bt[16], term[64];
        MultiplyMatrices(cb, tensor, b, 2, 2, slots);
        TransposeMatrix(bt, b, 2, slots);
        MultiplyMatrices(term, bt, cb, slots, 2, slots);
        ScaleMatrix(term, weight, slots, slots);
        AddIntoSlots(k, term, slots);
        if (!storage) continue;
        const float s =
            source == 0 ? UpdateGaussPointWaterContent(point.n, e, g) : ComputeStorageCoefficient(e, g);
        if (s == -1.0f) return 0;
        ComputeOuterProduct(term, point.n, point.n, slots);
        ScaleMatrix(term, weight * s, slots, slots);
        AddIntoSlots(m, term, slots);
    }
    return 1;
}

}  // namespace vh::seepage
