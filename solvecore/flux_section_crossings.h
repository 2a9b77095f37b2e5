#pragma once
// What every field solver does with its flux sections: where each section crosses the elements (the chord
// through an element and the element's nodes on either side of it), found once before a run, and, after a
// written step, the flow between the two sides of each crossing and the rate of storage between them.
#include <cstdint>
#include <vector>

#include "fe/section_geometry.h"
#include "solvecore/solver_records.h"

namespace vh::solvecore {

// One chord of a flux section through one element.
struct SectionCrossing {
    int element = 0;  // 1-based
    float xa = 0, ya = 0, xb = 0, yb = 0;
    int leftNodes[8] = {};   // slot k: the element's node k when it lies on or left of the chord A -> B
    int rightNodes[8] = {};  // slot k: the element's node k when it lies right of the chord
};

// Calls found(section index, crossing) for every element a section passes through from edge to edge,
// elements in order and, within an element, sections in order; each section is a product record with its
// lines in drawing order (`lines`). A section that ends inside an element, or touches one edge only,
// leaves that element out.
template <class Section, class Found>
void FindSectionCrossings(const std::vector<Section>& sections, const std::vector<SolverElement>& elements,
                          const vh::fe::NodeTableView& nodes, Found found) {
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const SolverElement& element = elements[e];
        for (std::size_t s = 0; s < sections.size(); ++s) {
            vh::fe::SectionChord chord;
            if (!vh::fe::CutSectionChord(sections[s].lines, element.nodes, nodes, chord)) continue;
            SectionCrossing crossing;
            crossing.element = static_cast<int>(e + 1);
            crossing.xa = chord.xa;
            crossing.ya = chord.ya;
            crossing.xb = chord.xb;
            crossing.yb = chord.yb;
            vh::fe::SortNodesAroundChord(chord, element.nodes, nodes, crossing.leftNodes,
                                         crossing.rightNodes);
            found(s, crossing);
        }
    }
}

// The flow from the left nodes of a crossing to its right ones, the sum of K[i][j] (v_i - v_j), and, with
// storage, the rate of storage between them, the sum of M[i][j] ((v_i + v_j) / 2 - (v'_i + v'_j) / 2) / dt,
// over every left slot i and right slot j; K and M are the element's 8 x 8 matrices, v the current and v'
// the previous nodal values (current(node), previous(node), node from 1).
struct CrossingFlow {
    float flow = 0;
    float storage = 0;
};
template <class Current, class Previous>
CrossingFlow SumAcrossCrossing(const SectionCrossing& crossing, const float* k, const float* m, bool storage,
                               float dt, Current current, Previous previous) {
    CrossingFlow sums;
    for (int i = 0; i < 8; ++i) {
        const int left = crossing.leftNodes[i];
        if (left <= 0) continue;
        const float vi = current(left), pi = previous(left);
        for (int j = 0; j < 8; ++j) {
            const int right = crossing.rightNodes[j];
            if (right <= 0) continue;
            const float vj = current(right);
            sums.flow += (vi - vj) * k[8 * i + j];
            if (storage) {
                const float change = (vi + vj) / 2 - (pi + previous(right)) / 2;
                sums.storage += (change * m[8 * i + j]) * (1 / dt);
            }
        }
    }
    return sums;
}

}  // namespace vh::solvecore
