#pragma once
// Where a section line (a polyline drawn across the mesh to total a flux through it) crosses an element:
// the segment intersection, the chord of the section inside an element, and the sides of that chord its
// nodes lie on.
#include <cstdint>
#include <vector>

#include "fe/element_view.h"

namespace vh::fe {

struct SectionLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// 1 with the meeting point when segment P (x1, y1)-(x2, y2) and segment Q (x3, y3)-(x4, y4) meet (a
// shared end, within 1e-10, counts), else 0.
int IntersectLineSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float& x, float& y);

// The chord of a section through one element, in the section's direction.
struct SectionChord {
    float xa = 0, ya = 0, xb = 0, yb = 0;
};

// The chord of the section (its lines in order) through the element of the given node slots, cut where
// the lines cross the element's straight corner-to-corner edges: true when two crossings were found.
bool CutSectionChord(const std::vector<SectionLine>& lines, const int32_t* nodes, const NodeTableView& table,
                     SectionChord& chord);

// Sorts the element's nodes to the two sides of the chord: slot k of left (right) holds node k when it
// lies on or to the left of (to the right of) the chord, else 0.
void SortNodesAroundChord(const SectionChord& chord, const int32_t* nodes, const NodeTableView& table,
                          int* left, int* right);

}  // namespace vh::fe
