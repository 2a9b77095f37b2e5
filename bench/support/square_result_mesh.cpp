/*
 * Builds a square mesh in the caller's vectors, replacing what they held, and sets contour levels
 * from the values on its nodes. ChooseTwentyLevels reads the display values that
 * BuildSquareResultMesh stores for the wobbled kind, so it comes second, and it writes to the
 * global contour state.
 */
#include "bench/support/square_result_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "contourcore/contours/contour_state.h"

namespace vh::bench {

using contourcore::ResultElement;
using contourcore::ResultMaterial;
using contourcore::ResultNode;

void BuildSquareResultMesh(int side, SquareNodes kind, std::vector<ResultNode>& nodes,
                           std::vector<ResultElement>& elements, std::vector<ResultMaterial>& materials) {
    const bool wobbled = kind == SquareNodes::WobbledWithField;
    materials.assign(1, ResultMaterial{});
    materials[0].number = 1;
    materials[0].model = 1;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> wobble(-0.2f, 0.2f);
    const float h = 100.0f / static_cast<float>(side);
    nodes.clear();
    nodes.reserve(static_cast<std::size_t>(side + 1) * (side + 1));
    for (int j = 0; j <= side; ++j) {
        for (int i = 0; i <= side; ++i) {
            // Boundary nodes stay on the grid, which keeps the outline an exact square.
            const bool inner = wobbled && i > 0 && i < side && j > 0 && j < side;
            ResultNode n;
            n.number = static_cast<std::int32_t>(nodes.size() + 1);
            // The wobble is in cells: with side 10 a cell is 10 wide, so a node moves by at most
            // 2. x is drawn before y, and changing that order changes the mesh.
            n.x = (i + (inner ? wobble(rng) : 0.0f)) * h;
            n.y = (j + (inner ? wobble(rng) : 0.0f)) * h;
            // Taken at the moved position, so the field itself is not distorted by the wobble.
            if (wobbled)
                n.displayValue =
                    static_cast<float>(std::sin(n.x * 0.09) * std::cos(n.y * 0.07) * 40 + n.x * 0.3);
            nodes.push_back(n);
        }
    }
    // Numbers from 1, as the nodes were pushed: with side 10, at(1, 1) is 11 + 1 + 1 = 13.
    auto at = [side](int i, int j) { return j * (side + 1) + i + 1; };
    elements.clear();
    elements.reserve(static_cast<std::size_t>(side) * side);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            ResultElement e;
            e.number = static_cast<std::int32_t>(elements.size() + 1);
            e.nodes[0] = at(i + 1, j + 1);
            e.nodes[1] = at(i, j + 1);
            e.nodes[2] = at(i, j);
            e.nodes[3] = at(i + 1, j);
            e.material = 1;
            e.integrationOrder = 4;
            elements.push_back(e);
        }
    }
}

void ChooseTwentyLevels(const std::vector<ResultNode>& nodes) {
    // Reset first, or it would wipe the settings made below.
    contourcore::ResetContourState();
    contourcore::ContourSettings& s = contourcore::g_contours.settings;
    // Needs at least one node.
    s.dataMinimum = s.dataMaximum = nodes[0].displayValue;
    for (const ResultNode& n : nodes) {
        s.dataMinimum = std::min(s.dataMinimum, n.displayValue);
        s.dataMaximum = std::max(s.dataMaximum, n.displayValue);
    }
    s.levelCount = 20;
    s.firstLevel = s.dataMinimum;
    // Twenty levels span 19 intervals, which puts the last one on the maximum: from -38 to 57 the
    // step is 5. A constant field gives a step of 0.
    s.increment = (s.dataMaximum - s.dataMinimum) / 19;
    s.shadesPerInterval = 1;
}

}  // namespace vh::bench
