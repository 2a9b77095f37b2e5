#include "seepage/solve/engine/gauss_points.h"

#include <cmath>
#include <new>
#include <vector>

#include "fe/extrapolation.h"
#include "fe/gauss_point_offsets.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace vh::seepage {

void ComputeGaussPointOffsets() {
    // The loader has refused every integration order the shared numbering would not take.
    vh::fe::ComputeGaussPointOffsets(g_solverProblem.elements, g_seepageRun.gaussOffsets,
                                     g_seepageRun.gaussPointTotal);
}

// Conductivity c along the material's direction, ratio c2 across it. Directions under one degree in
// magnitude leave the tensor unrotated.
void FillConductivityTensor(float* tensor, float c, const SolverMaterial& material) {
    const float c2 = material.kRatio * c;
    const float direction = material.kDirection;
    if (!(std::fabs(direction) >= 1.0f)) {
        tensor[0] = c;
        tensor[1] = tensor[2] = 0;
        tensor[3] = c2;
        return;
    }
    const float t = direction * 0.0055555557f * 3.1415929f;
    const float cs = std::cos(t);
    const float sn = std::sin(t);
    tensor[0] = cs * cs * c + sn * sn * c2;
    tensor[3] = sn * sn * c + cs * cs * c2;
    tensor[1] = tensor[2] = sn * cs * (c - c2);
}

int ComputeConductivityTensor(float* tensor, int e, int p) {
    const SolverElement& element = g_solverProblem.elements[e];
    FillConductivityTensor(tensor, GaussStateValue(e, 0, p), g_solverProblem.materials[element.material - 1]);
    return 1;
}

float ComputeStorageCoefficient(int e, int p) {
    float slope = GaussStateValue(e, 3, p);
    if (slope < 1e-25f) slope = 1e-25f;
    return g_solverProblem.unitWeightOfWater * slope;
}

int AverageGaussValuesToNodes(float* nodalValues) {
    const SolverProblem& p = g_solverProblem;
    const SeepageRunState& run = g_seepageRun;
    std::vector<float> sum;
    std::vector<int> count;
    try {
        sum.assign(p.nodes.size(), 0.0f);
        count.assign(p.nodes.size(), 0);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(1138);
        return 0;
    }
    for (std::size_t e = 0; e < p.elements.size(); ++e) {
        const SolverElement& element = p.elements[e];
        if (p.materials[element.material - 1].conductivityFunction == 0) continue;
        const int n = element.integrationOrder;
        float values[8] = {};
        for (int i = 0; i < n && i < 8; ++i) {
            const std::size_t at = static_cast<std::size_t>(run.gaussOffsets[e]) + i;
            if (at < run.gaussPointValues.size()) values[i] = run.gaussPointValues[at];
        }
        float nodal[8];
        if (n >= 4) {
            ExtrapolateGaussValuesToNodes(element.nodes, n, values, nodal);
        } else {
            float x[8] = {}, y[8] = {};
            for (int slot = 0; slot < 8; ++slot) {
                if (element.nodes[slot] <= 0) continue;
                x[slot] = p.nodes[element.nodes[slot] - 1].x;
                y[slot] = p.nodes[element.nodes[slot] - 1].y;
            }
            ExtrapolateLowOrderGaussValues(element.nodes, n, values, x, y, nodal);
        }
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            if (node <= 0 || run.nodeCodes[node - 1] == NODE_UNUSED) continue;
            sum[node - 1] += nodal[slot];
            ++count[node - 1];
        }
    }
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (count[i] > 0) nodalValues[i] = sum[i] / count[i];
    }
    return 1;
}

namespace {
// Two points at one x make a vertical segment, which has no single elevation there; the problem
// definition refuses such a water table, so the solver does too.
}  // namespace

int InterpolateWaterTable(float x, float& y) {
    const std::vector<WaterTablePoint>& points = g_solverProblem.waterTable;
    const std::size_t n = points.size();
    if (n == 0) {
        ReportSeepageMessage(1083);
        return 0;
    }
    if (n == 1 || x <= points.front().x) {
        y = points.front().y;
        return 1;
    }
    if (x >= points.back().x) {
        y = points.back().y;
        return 1;
    }
    // A vertical step is a segment of no width: x finds the segment before it first, and the step itself
    // is never divided by.
    for (std::size_t i = 1; i < n; ++i) {
        const WaterTablePoint& a = points[i - 1];
        const WaterTablePoint& b = points[i];
        if (a.x <= x && x <= b.x && a.x != b.x) {
            y = a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x);
            return 1;
        }
    }
    ReportSeepageMessage(1083);
    return 0;
}

}  // namespace vh::seepage
