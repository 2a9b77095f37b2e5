#pragma once
// The structure of a meshed region, before any coordinates: which local nodes lie on each side, which
// interior node is the crossing of which row and column lines, the elements by local node numbers, and
// every element side once with the one or two elements on it. Local numbers count from 1.
#include <array>
#include <cstdint>
#include <vector>

namespace vh::definecore {

enum class RegionPattern {
    Quadrilateral,  // a grid of u x v quadrilaterals
    Transitional,   // 3 triangles on each of the u segments of side 1, 2u segments on side 3
    QuadTriangle,   // a triangular region: rows of quadrilaterals, a triangle first on every m-th row
};

// Counts of a region, in 64 bits so that large counts cannot wrap. u and v below 1 count as 1.
std::int64_t RegionElementCount(RegionPattern pattern, std::int64_t u, std::int64_t v);
std::int64_t RegionNodeCount(RegionPattern pattern, std::int64_t u, std::int64_t v);
std::int64_t RegionSideRecordCount(RegionPattern pattern, std::int64_t u, std::int64_t v);

struct RegionSide {
    int fromCorner = 0;  // 0-3: C1-C4
    int toCorner = 0;
    int divisions = 0;
    int ratioField = 1;      // 1: the Side 1 size ratio, 2: the Side 2 ratio
    std::vector<int> nodes;  // local number of node k, k = 0 to divisions
};

// An interior node at the crossing of the line between two side nodes and another such line.
struct InteriorNode {
    int node = 0;
    int line1From = 0, line1To = 0;
    int line2From = 0, line2To = 0;
};

// One element side: its end nodes and, for each of its one or two elements, the element and the slot of
// the side in it (1: node 1 to 2, 2: node 2 to 3, 3: node 3 to 4 or a triangle's 3 to 1, 4: node 4 to 1).
struct SideRecord {
    int a = 0;
    int b = 0;
    int element1 = 0, slot1 = 0;
    int element2 = 0, slot2 = 0;
};

struct RegionLayout {
    RegionPattern pattern = RegionPattern::Quadrilateral;
    int nodeCount = 0;
    std::vector<RegionSide> sides;  // 4, or 3 for a triangular region
    std::vector<InteriorNode> interior;
    std::vector<std::array<int, 4>> elements;  // corner 4 is 0 for a triangle
    std::vector<SideRecord> sideRecords;
};

// The layout for counts u (side 1) and v (side 2); for QuadTriangle a v that is not a whole multiple of u
// counts as the next multiple.
// Throws std::bad_alloc when it does not fit in memory.
RegionLayout BuildRegionLayout(RegionPattern pattern, int u, int v);

}  // namespace vh::definecore
