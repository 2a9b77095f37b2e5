/*
 * Interpolates elevation, current head and previous head to one point with the same shape
 * functions, then turns head minus elevation into pressure. With z = 10, h = 12, hp = 11 and a
 * unit weight of 9.81, u is 19.62 and up is 9.81.
 */
#include "seepage/solve/engine/point_pressures.h"

#include "fe/matrix_ops.h"

using namespace vh::fe;

namespace vh::seepage {

PointPressures PressuresAt(const SeepageJob& job, const float* n, const SolverElement& element) {
    const SolverProblem& p = job.problem;
    float elevation[8] = {}, head[8] = {}, previous[8] = {};
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        // Node numbers count from 1. An absent slot keeps its zeros, so its shape function adds
        // nothing to the sums.
        if (node <= 0) continue;
        elevation[slot] = NodeElevation(job.problem, p.nodes[node - 1]);
        head[slot] = p.nodeHeads[node - 1].head;
        previous[slot] = p.nodeHeads[node - 1].previousHead;
    }
    const float z = static_cast<float>(DotProduct(n, elevation, 8));
    const float h = static_cast<float>(DotProduct(n, head, 8));
    const float hp = static_cast<float>(DotProduct(n, previous, 8));
    return {(h - z) * p.unitWeightOfWater, (hp - z) * p.unitWeightOfWater};
}

}  // namespace vh::seepage
