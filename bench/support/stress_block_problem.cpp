/*
 * Fills a stress problem with one material, one load step and a square mesh of 8-node elements.
 * Nodes and elements are appended without clearing, so the problem should come in with none.
 */
#include "bench/support/stress_block_problem.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "stress/files/stress_problem_codes.h"

using namespace vh::stress;

namespace vh::bench {

void FillStressBlock(StressProblem& p, int side) {
    p.analysisType = 1;
    p.view = 1;
    p.unitWeightWater = 9.81f;
    p.timeSteps = {{1, 1, 1}};
    StressSolverMaterial m;
    m.model = kLinearElastic;
    m.parameterType = kEffectiveParameters;
    m.p[0] = 1e4f;
    m.q[0] = 0.3f;
    m.verticalUnitLoad = 20;
    p.materials = {m};
    const int points = 2 * side + 1;
    std::vector<int> number(static_cast<std::size_t>(points) * points, 0);
    for (int r = 0; r < points; ++r) {
        for (int c = 0; c < points; ++c) {
            // Odd row and odd column is the middle of an element, which has no node; its entry
            // stays 0.
            if (r % 2 == 1 && c % 2 == 1) continue;
            StressSolverNode node;
            node.x = 0.5f * c;
            node.y = 0.5f * r;
            if (c == 0 || c == points - 1) node.xType = kDisplacementCondition;
            // Comes after the side test, so the bottom corners are held both ways too.
            if (r == 0) node.xType = node.yType = kDisplacementCondition;
            p.nodes.push_back(node);
            // Read after the push, so numbers start at 1.
            number[static_cast<std::size_t>(r) * points + c] = p.NodeCount();
        }
    }
    const auto at = [&](int r, int c) { return number[static_cast<std::size_t>(r) * points + c]; };
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const int r0 = 2 * r, c0 = 2 * c;
            StressSolverElement e;
            // Corners anticlockwise from the lower left, then midsides from the bottom one. A
            // block of side 1 gives 1, 3, 8, 6, 2, 5, 7, 4.
            const int nodes[8] = {at(r0, c0),     at(r0, c0 + 2),     at(r0 + 2, c0 + 2), at(r0 + 2, c0),
                                  at(r0, c0 + 1), at(r0 + 1, c0 + 2), at(r0 + 2, c0 + 1), at(r0 + 1, c0)};
            std::copy(nodes, nodes + 8, e.nodes);
            e.thickness = 1;
            e.material = 1;
            e.integrationOrder = 4;
            p.elements.push_back(e);
        }
    }
}

}  // namespace vh::bench
