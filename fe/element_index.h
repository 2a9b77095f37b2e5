#pragma once
// A grid over a mesh's element boxes, so that the element under a point is found among the few elements
// whose box holds it instead of by a scan of the whole table. It answers exactly as the scan does
// (numerics::FindLastElementContaining): the highest used slot whose corner polygon holds the point.
//
// The index reads the tables through the same members as that scan (see numerics/element_containment.h);
// it must be built again whenever the tables change.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/element_containment.h"

namespace vh::fe {

struct ElementBox {
    float minX, minY, maxX, maxY;
};

class ElementIndex {
  public:
    // Indexes the used elements whose corners all name used nodes. Throws std::bad_alloc.
    template <class Element, class Node>
    void Build(const std::vector<Element>& elements, const std::vector<Node>& nodes);

    // 0-based slot of the highest element that contains the point, or -1.
    template <class Element, class Node>
    int FindLastElementContaining(const std::vector<Element>& elements, const std::vector<Node>& nodes,
                                  float x, float y) const;

    bool Empty() const { return boxes_.empty(); }

  private:
    // Spreads the boxes over the grid; slots listed in `everywhere` are tried for every point.
    void Arrange(std::vector<ElementBox> boxes, std::vector<std::int32_t> slots,
                 std::vector<std::int32_t> everywhere);
    // The grid cell of a point, or -1 outside the grid.
    std::int64_t CellOf(float x, float y) const;
    bool BoxHolds(std::int32_t entry, float x, float y) const;

    std::vector<ElementBox> boxes_;          // per entry
    std::vector<std::int32_t> slots_;        // per entry: the element's slot
    std::vector<std::int32_t> everywhere_;   // slots tried for every point, highest first
    std::vector<std::int64_t> cellStart_;    // columns x rows + 1 offsets into cellEntries_
    std::vector<std::int32_t> cellEntries_;  // entries per cell, highest slot first
    double minX_ = 0, minY_ = 0, cellsPerX_ = 0, cellsPerY_ = 0;
    std::int32_t columns_ = 0, rows_ = 0;
};

template <class Element, class Node>
void ElementIndex::Build(const std::vector<Element>& elements, const std::vector<Node>& nodes) {
    std::vector<ElementBox> boxes;
    std::vector<std::int32_t> slots;
    std::vector<std::int32_t> everywhere;
    for (std::size_t s = 0; s < elements.size(); ++s) {
        const Element& e = elements[s];
        if (e.number == 0) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        const Node* c[4] = {};
        bool complete = true;
        for (int i = 0; i < corners && complete; ++i)
            complete = (c[i] = numerics::CornerNode(nodes, e.nodes[i]));
        if (!complete) continue;  // contains nothing
        // Corners on one line: the side test holds the whole line, beyond any box.
        bool collinear = true;
        for (int i = 2; i < corners && collinear; ++i)
            for (int j = 1; j < i && collinear; ++j)
                collinear =
                    numerics::OrientationSign(c[0]->x, c[0]->y, c[j]->x, c[j]->y, c[i]->x, c[i]->y) == 0;
        if (collinear) {
            everywhere.push_back(static_cast<std::int32_t>(s));
            continue;
        }
        ElementBox b{c[0]->x, c[0]->y, c[0]->x, c[0]->y};
        bool finite = true;
        for (int i = 0; i < corners; ++i) {
            b.minX = std::min(b.minX, c[i]->x);
            b.maxX = std::max(b.maxX, c[i]->x);
            b.minY = std::min(b.minY, c[i]->y);
            b.maxY = std::max(b.maxY, c[i]->y);
            finite = finite && std::isfinite(c[i]->x) && std::isfinite(c[i]->y);
        }
        if (!finite) {  // a damaged file's corner: no box to place, tried as the scan would
            everywhere.push_back(static_cast<std::int32_t>(s));
            continue;
        }
        boxes.push_back(b);
        slots.push_back(static_cast<std::int32_t>(s));
    }
    Arrange(std::move(boxes), std::move(slots), std::move(everywhere));
}

template <class Element, class Node>
int ElementIndex::FindLastElementContaining(const std::vector<Element>& elements,
                                            const std::vector<Node>& nodes, float x, float y) const {
    int found = -1;
    const std::int64_t cell = CellOf(x, y);
    if (cell >= 0) {
        for (std::int64_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const std::int32_t entry = cellEntries_[k];
            if (BoxHolds(entry, x, y) && numerics::PointInElement(x, y, elements[slots_[entry]], nodes)) {
                found = slots_[entry];
                break;
            }
        }
    }
    for (std::int32_t slot : everywhere_) {
        if (slot <= found) break;
        if (numerics::PointInElement(x, y, elements[slot], nodes)) {
            found = slot;
            break;
        }
    }
    return found;
}

}  // namespace vh::fe
