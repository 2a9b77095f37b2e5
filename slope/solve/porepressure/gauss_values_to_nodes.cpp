/*
 * Spreads integration-point values to mesh nodes in two passes: the elements add their
 * extrapolated values to a sum and a count per node, then the sums are divided. Both arrays are
 * indexed by node number minus one.
 */
#include "slope/solve/porepressure/gauss_values_to_nodes.h"

#include <cstdint>
#include <new>

#include "fe/extrapolation.h"

namespace vh::slope {

bool ExtrapolatePointValuesToNodes(const SlopeSolverProblem& problem, const std::vector<float>& pointValues,
                                   std::vector<float>& nodalValues) {
    // Values numbered for another mesh cannot be placed.
    if (problem.gaussOffsets.size() != problem.elements.size() ||
        pointValues.size() != static_cast<std::size_t>(problem.gaussPointTotal))
        return false;
    const std::size_t nodeCount = problem.nodes.size();
    std::vector<float> sum;
    std::vector<int> count;
    try {
        nodalValues.assign(nodeCount, 0.0f);
        sum.assign(nodeCount, 0.0f);
        count.assign(nodeCount, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t e = 0; e < problem.elements.size(); ++e) {
        const MeshElement& element = problem.elements[e];
        // The count has to fit the fixed array below, which holds kMaxIntegrationPoints values.
        const int points = element.integrationOrder;
        float values[vh::fe::kMaxIntegrationPoints] = {};
        for (int p = 0; p < points; ++p)
            values[p] = pointValues[static_cast<std::size_t>(problem.gaussOffsets[e] + p)];
        std::int32_t slots[8];
        float x[8] = {}, y[8] = {};
        for (int slot = 0; slot < 8; ++slot) {
            slots[slot] = element.nodes[static_cast<std::size_t>(slot)];
            // Node numbers start at 1, and 0 or less marks a slot without a node; its coordinates
            // stay 0.
            if (slots[slot] <= 0) continue;
            x[slot] = problem.nodes[static_cast<std::size_t>(slots[slot] - 1)].x;
            y[slot] = problem.nodes[static_cast<std::size_t>(slots[slot] - 1)].y;
        }
        float nodal[8] = {};
        // With four points or more the values alone are passed on; with fewer the node coordinates
        // are needed too.
        if (points >= 4) {
            vh::fe::ExtrapolateGaussValuesToNodes(slots, points, values, nodal);
        } else {
            vh::fe::ExtrapolateLowOrderGaussValues(slots, points, values, x, y, nodal);
        }
        for (int slot = 0; slot < 8; ++slot) {
            if (slots[slot] <= 0) continue;
            // Elements count equally whatever their size: contributions of 10, 12 and 17 give a
            // node 39 / 3 = 13.
            sum[static_cast<std::size_t>(slots[slot] - 1)] += nodal[slot];
            ++count[static_cast<std::size_t>(slots[slot] - 1)];
        }
    }
    for (std::size_t i = 0; i < nodeCount; ++i) {
        // The test avoids dividing by 0 for a node that received nothing.
        if (count[i] > 0) nodalValues[i] = sum[i] / static_cast<float>(count[i]);
    }
    return true;
}

}  // namespace vh::slope
