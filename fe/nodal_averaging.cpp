/*
 * Spreads integration-point values over the mesh nodes in two passes: the element loop adds
 * extrapolated values to a sum and a count per node, then the node loop divides one by the other.
 * The number of points in an element picks one of two extrapolations. Results are written only in
 * the last loop, so a failed allocation leaves the output as it was.
 */
#include "fe/nodal_averaging.h"

#include <new>

#include "fe/extrapolation.h"
#include "linalg/skyline.h"

namespace vh::fe {

int AverageGaussValuesToNodes(const IntegrationElements& elements, const NodeTableView& nodes, int nodeCount,
                              const int32_t* codes, const std::vector<int>& offsets,
                              const std::vector<float>& pointValues, float* nodalValues) {
    const std::size_t count = nodeCount > 0 ? static_cast<std::size_t>(nodeCount) : 0;
    std::vector<float> sum;
    std::vector<int> contributions;
    try {
        sum.assign(count, 0.0f);
        contributions.assign(count, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int e = 0; e < elements.ElementCount(); ++e) {
        const int32_t* slots = elements.ActiveNodes(e);
        if (!slots) continue;
        const int n = elements.IntegrationOrder(e);
        float values[8] = {};
        for (int i = 0; i < n && i < 8; ++i) {
            const std::size_t at = static_cast<std::size_t>(offsets[e]) + i;
            // A point whose index lies beyond pointValues counts as 0 instead of being read out of
            // bounds.
            if (at < pointValues.size()) values[i] = pointValues[at];
        }
        float nodal[8];
        if (n >= 4) {
            ExtrapolateGaussValuesToNodes(slots, n, values, nodal);
        } else {
            float x[8] = {}, y[8] = {};
            for (int slot = 0; slot < 8; ++slot) {
                if (slots[slot] <= 0) continue;
                x[slot] = nodes.X(slots[slot]);
                y[slot] = nodes.Y(slots[slot]);
            }
            ExtrapolateLowOrderGaussValues(slots, n, values, x, y, nodal);
        }
        for (int slot = 0; slot < 8; ++slot) {
            const int node = slots[slot];
            // The sign is tested first because an absent slot, 0, would index codes[-1].
            if (node <= 0 || codes[node - 1] == linalg::NODE_UNUSED) continue;
            sum[node - 1] += nodal[slot];
            ++contributions[node - 1];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Contributions 2, 4 and 6 give 12 / 3 = 4.
        if (contributions[i] > 0) nodalValues[i] = sum[i] / contributions[i];
    }
    return 1;
}

}  // namespace vh::fe
