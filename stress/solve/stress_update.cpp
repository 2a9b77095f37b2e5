#include "stress/solve/stress_update.h"

#include <algorithm>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_point_state.h"

namespace vh::stress {

void SaveIterationStresses(const StressJob& job) {
    StressPointArrays& points = job.run.points;
    points.savedStress = points.stress;
    points.savedPorePressure = points.porePressure;
}

int UpdateElementStresses(const StressJob& job, const StressEquationLayout& layout,
                          const StressStepVectors& vectors, StressModelRoutines* models) {
    const StressProblem& problem = job.problem;
    for (int e = 0; e < problem.ElementCount(); ++e) {
        if (!job.Active()) return 0;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        const int model = element.state >= kActiveElement
                              ? problem.materials[static_cast<std::size_t>(element.material - 1)].model
                              : kNoModel;
        switch (model) {
            case kNoModel:
                ClearElementStresses(job, layout, e);
                break;
            case kLinearElastic:
            case kAnisotropicElastic:
                if (!UpdateElasticElementStresses(job, layout, vectors, e)) return 0;
                break;
            case kSlipSurface:
                break;
            default:
                if (model > kLargestModel || !models || !models->UpdateStresses(job, layout, vectors, e))
                    return 0;
                break;
        }
    }
    return 1;
}

void ClearElementStresses(const StressJob& job, const StressEquationLayout& layout, int e) {
    StressPointArrays& points = job.run.points;
    const std::size_t first = static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)]);
    const std::size_t count =
        static_cast<std::size_t>(job.problem.elements[static_cast<std::size_t>(e)].integrationOrder);
    std::fill_n(points.stress.begin() + 4 * first, 4 * count, 0.0f);
    std::fill_n(points.strain.begin() + 4 * first, 4 * count, 0.0f);
    std::fill_n(points.porePressure.begin() + first, count, 0.0f);
    std::fill_n(points.maxPrincipalDifference.begin() + first, count, 0.0f);
    std::fill_n(points.yieldState.begin() + first, count, 0);
}

int UpdateElasticElementStresses(const StressJob& job, const StressEquationLayout& layout,
                                 const StressStepVectors& vectors, int e) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    const StressSolverMaterial& material = problem.materials[static_cast<std::size_t>(element.material - 1)];
    CurrentMaterialParameters parameters;
    double d[16];
    if (!LoadMaterialParameters(problem, element.material, parameters) || !FormElasticMatrix(parameters, d))
        return 0;

    double du[16];
    GatherElementDisplacements(problem, layout, e, vectors.rightHandSide, du);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(problem, e, coordinates);
    const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
    for (int g = 0; g < element.integrationOrder; ++g) {
        vh::fe::StrainPoint at;
        if (vh::fe::ComputeStrainPoint(vector, g, at) != vh::fe::IntegrationResult::kDone) {
            ReportBadElementArea(job, e);
            return 0;
        }
        double de[4] = {};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 16; ++j) de[i] += at.b[16 * i + j] * du[j];
        }
        const int point = first + g;
        float* stress = &points.stress[4 * static_cast<std::size_t>(point)];
        float* strain = &points.strain[4 * static_cast<std::size_t>(point)];
        float old[4], ds[4];
        for (int i = 0; i < 4; ++i) {
            double sum = 0;
            for (int j = 0; j < 4; ++j) sum += d[4 * i + j] * de[j];
            ds[i] = static_cast<float>(sum);
            old[i] = stress[i];
            stress[i] += ds[i];
            strain[i] += static_cast<float>(de[i]);
        }
        float s1 = 0, s3 = 0;
        float& largest = points.maxPrincipalDifference[static_cast<std::size_t>(point)];
        largest = std::max(largest, ComputePrincipalDifference(stress, s1, s3));
        const float dp = ComputePorePressureChange(job, old, ds, e, point, material.parameterType);
        if (material.parameterType != kTotalParameters) {
            for (int i = 0; i < 3; ++i) stress[i] += dp;
        }
    }
    return 1;
}

int InterpolateSlipElementStresses(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    constexpr int kValues = 9;  // four stresses, four strains, the pore pressure
    std::vector<int> counts(problem.nodes.size(), 0);
    std::vector<double> sums(kValues * problem.nodes.size(), 0.0);
    const auto modelOf = [&](const StressSolverElement& element) {
        return problem.materials[static_cast<std::size_t>(element.material - 1)].model;
    };
    const auto pointValue = [&](int point, int v) {
        const std::size_t p = static_cast<std::size_t>(point);
        return v < 4   ? points.stress[4 * p + v]
               : v < 8 ? points.strain[4 * p + v - 4]
                       : points.porePressure[p];
    };
    for (int e = 0; e < problem.ElementCount(); ++e) {
        if (!job.Active()) return 1;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        const int model = modelOf(element);
        if (!element.slipNeighbour || model == kNoModel || model == kSlipSurface ||
            element.state == kInactiveElement)
            continue;
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] > 0) ++counts[static_cast<std::size_t>(element.nodes[slot] - 1)];
        }
        const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
        const int corners = element.integrationOrder < 4 ? 3 : 4;
        for (int v = 0; v < kValues; ++v) {
            float at[9], nodal[8];
            for (int g = 0; g < element.integrationOrder && g < 9; ++g) at[g] = pointValue(first + g, v);
            if (element.integrationOrder < 4) {
                ExtrapolateStressLowOrderGaussValues(problem, e, at, nodal);
            } else {
                ExtrapolateStressGaussValues(problem, e, at, nodal);
            }
            for (int slot = 0; slot < corners; ++slot) {
                if (element.nodes[slot] > 0)
                    sums[kValues * static_cast<std::size_t>(element.nodes[slot] - 1) + v] += nodal[slot];
            }
        }
    }
    for (std::size_t n = 0; n < counts.size(); ++n) {
        for (int v = 0; v < kValues; ++v)
            sums[kValues * n + v] = counts[n] > 0 ? sums[kValues * n + v] / counts[n] : 0.0;
    }
    for (int e = 0; e < problem.ElementCount(); ++e) {
        if (!job.Active()) return 1;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (modelOf(element) != kSlipSurface || element.state == kInactiveElement) continue;
        vh::fe::IntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
        const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
        for (int g = 0; g < std::min(4, element.integrationOrder); ++g) {
            float n[8];
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            double value[kValues] = {};
            for (int slot = 0; slot < 8; ++slot) {
                if (element.nodes[slot] <= 0) continue;
                for (int v = 0; v < kValues; ++v)
                    value[v] +=
                        n[slot] * sums[kValues * static_cast<std::size_t>(element.nodes[slot] - 1) + v];
            }
            const std::size_t p = static_cast<std::size_t>(first + g);
            for (int v = 0; v < 4; ++v) {
                points.stress[4 * p + v] = static_cast<float>(value[v]);
                points.strain[4 * p + v] = static_cast<float>(value[4 + v]);
            }
            points.porePressure[p] = static_cast<float>(value[8]);
        }
    }
    return 1;
}

}  // namespace vh::stress
