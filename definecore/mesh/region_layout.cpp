/*
 * Builds the structure of one region from its pattern and two side counts alone. BuildRegionLayout
 * raises the counts to at least 1, lets one function per pattern number the nodes and list the
 * sides, interior crossings, elements and side records, and then matches the elements to the side
 * records by their end nodes. The count functions give the same totals in closed form, so that a
 * size can be checked before anything is built; a change to a pattern's layout has to be made in
 * its three counts as well.
 */
#include "definecore/mesh/region_layout.h"

#include <algorithm>
#include <utility>

namespace vh::definecore {

namespace {

// Also keeps the divisions by u in TriangleSide2 and the count functions away from zero.
std::int64_t AtLeastOne(std::int64_t n) {
    return n < 1 ? 1 : n;
}

// A triangular region's Side 2 count is a whole multiple of its Side 1 count, raised to the next one.
std::int64_t TriangleSide2(std::int64_t u, std::int64_t v) {
    // For u = 3, v = 7 becomes 3 x (2 + 1) = 9 and v = 2 becomes 3, so the result is at least u
    // and v / u is a whole number of 1 or more.
    return v % u == 0 ? v : u * (v / u + 1);
}

RegionSide Side(int from, int to, int divisions, int ratioField) {
    RegionSide side;
    side.fromCorner = from;
    side.toCorner = to;
    side.divisions = divisions;
    side.ratioField = ratioField;
    side.nodes.resize(static_cast<std::size_t>(divisions) + 1);
    return side;
}

// ---- Quadrilateral: node (row j, column i) = j (u + 1) + i + 1 --------------------------------------

void LayOutQuadrilateral(RegionLayout& layout, int u, int v) {
    const int w = u + 1;
    // With u = 3 the rows are 1 to 4, 5 to 8 and so on; row 1, column 2 is 1 x 4 + 2 + 1 = 7.
    auto node = [w](int row, int column) { return row * w + column + 1; };
    layout.nodeCount = w * (v + 1);
    // Opposite sides run the same way, so node k of one faces node k of the other and a size ratio
    // grades both in the same direction.
    layout.sides = {Side(0, 1, u, 1), Side(1, 2, v, 2), Side(3, 2, u, 1), Side(0, 3, v, 2)};
    for (int i = 0; i <= u; ++i) {
        layout.sides[0].nodes[i] = node(0, i);
        layout.sides[2].nodes[i] = node(v, i);
    }
    for (int j = 0; j <= v; ++j) {
        layout.sides[1].nodes[j] = node(j, u);
        layout.sides[3].nodes[j] = node(j, 0);
    }
    for (int j = 1; j < v; ++j) {
        for (int i = 1; i < u; ++i) {
            layout.interior.push_back(
                InteriorNode{node(j, i), node(j, 0), node(j, u), node(v, i), node(0, i)});
        }
    }
    layout.elements.reserve(static_cast<std::size_t>(u) * v);
    for (int r = 0; r < v; ++r) {
        for (int c = 0; c < u; ++c) {
            layout.elements.push_back({node(r, c), node(r, c + 1), node(r + 1, c + 1), node(r + 1, c)});
        }
    }
    // Row by row: each element's left then bottom side, the row's right end; the top row last.
    std::vector<SideRecord>& records = layout.sideRecords;
    // The order of the records matters to users of the layout that number something by a record's
    // position, such as mid-side nodes.
    records.reserve(static_cast<std::size_t>(RegionSideRecordCount(layout.pattern, u, v)));
    for (int r = 0; r < v; ++r) {
        for (int c = 0; c < u; ++c) {
            records.push_back(SideRecord{node(r + 1, c), node(r, c)});
            records.push_back(SideRecord{node(r, c), node(r, c + 1)});
        }
        records.push_back(SideRecord{node(r, u), node(r + 1, u)});
    }
    for (int c = 0; c < u; ++c) records.push_back(SideRecord{node(v, c + 1), node(v, c)});
}

// ---- Transitional: side 1 is 1 to u + 1, side 3 follows from u + 2 ----------------------------------

void LayOutTransitional(RegionLayout& layout, int u) {
    auto bottom = [](int i) { return i + 1; };
    auto top = [u](int k) { return u + 2 + k; };
    // For u = 2 the bottom is 1 to 3 and the top 4 to 8, 8 nodes in all. Every node lies on side 1
    // or side 3, so there are no interior nodes.
    layout.nodeCount = 3 * u + 2;
    layout.sides = {Side(0, 1, u, 1), Side(1, 2, 1, 2), Side(3, 2, 2 * u, 1), Side(0, 3, 1, 2)};
    for (int i = 0; i <= u; ++i) layout.sides[0].nodes[i] = bottom(i);
    for (int k = 0; k <= 2 * u; ++k) layout.sides[2].nodes[k] = top(k);
    layout.sides[1].nodes = {bottom(u), top(2 * u)};
    layout.sides[3].nodes = {bottom(0), top(0)};
    for (int i = 0; i < u; ++i) {
        const int b0 = bottom(i), b1 = bottom(i + 1);
        const int t0 = top(2 * i), t1 = top(2 * i + 1), t2 = top(2 * i + 2);
        layout.elements.push_back({b0, t1, t0, 0});
        layout.elements.push_back({b0, b1, t1, 0});
        layout.elements.push_back({b1, t2, t1, 0});
        // The segment's right side b1-t2 is left out: it is the next segment's b0-t0, and the last
        // one is added after the loop. That makes 6u + 1 records.
        for (auto [a, b] : {std::pair{b0, t0}, {b0, t1}, {t0, t1}, {b0, b1}, {b1, t1}, {t1, t2}})
            layout.sideRecords.push_back(SideRecord{a, b});
    }
    layout.sideRecords.push_back(SideRecord{bottom(u), top(2 * u)});
}

// ---- Quad. / Tri.: rows 0 to v, row r < v with labels floor(r / m) to u, row v the apex ---------------

void LayOutQuadTriangle(RegionLayout& layout, int u, int v) {
    // The number of rows after which the left edge moves in by one column. It needs v to be a
    // whole multiple of u, which BuildRegionLayout sees to.
    const int m = v / u;
    std::vector<int> rowStart(static_cast<std::size_t>(v) + 2);
    rowStart[0] = 1;
    // A row holds u + 1 - floor(r / m) nodes. For u = 2, v = 4 (m = 2) the rows start at 1, 4, 7
    // and 9, and the apex is node 11.
    for (int r = 0; r < v; ++r) rowStart[r + 1] = rowStart[r] + (u + 1 - r / m);
    layout.nodeCount = rowStart[v];
    // Labels are column numbers counted from the region's left corner, so a row's first label is
    // floor(row / m) and is taken off again; the apex ignores its label.
    auto node = [&](int row, int label) { return row == v ? rowStart[v] : rowStart[row] + label - row / m; };
    layout.sides = {Side(0, 1, u, 1), Side(1, 2, v, 2), Side(0, 2, v, 2)};
    for (int i = 0; i <= u; ++i) layout.sides[0].nodes[i] = node(0, i);
    for (int r = 0; r <= v; ++r) {
        layout.sides[1].nodes[r] = node(r, u);
        layout.sides[2].nodes[r] = r == v ? node(v, u) : node(r, r / m);
    }
    // Column line c runs from side 3's node c m to side 1's node c.
    for (int i = 1; i <= v - m; ++i) {
        for (int c = i / m + 1; c < u; ++c)
            layout.interior.push_back(
                InteriorNode{node(i, c), node(i, i / m), node(i, u), node(c * m, c), node(0, c)});
    }
    std::vector<SideRecord>& records = layout.sideRecords;
    for (int i = 0; i < v; ++i) {
        // The last row of each band of m starts with a triangle, because the row above it begins
        // one column further right.
        const bool startsWithTriangle = (i + 1) % m == 0;
        const int first = i / m;
        for (int j = first; j < u; ++j) {
            if (j == first && startsWithTriangle) {
                layout.elements.push_back({node(i, j), node(i, j + 1), node(i + 1, j + 1), 0});
                // The triangle's third side, which lies on the region's slanted side.
                records.push_back(SideRecord{node(i + 1, j + 1), node(i, j)});
            } else {
                layout.elements.push_back({node(i, j), node(i, j + 1), node(i + 1, j + 1), node(i + 1, j)});
                records.push_back(SideRecord{node(i + 1, j), node(i, j)});
            }
            records.push_back(SideRecord{node(i, j), node(i, j + 1)});
        }
        // No closing row of records follows: the last row is a single triangle ending in the apex
        // and has no top side.
        records.push_back(SideRecord{node(i, u), node(i + 1, u)});
    }
}

std::uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    // The smaller number goes in the upper half, so 7-3 and 3-7 give the same key and the
    // direction of a side does not matter.
    return lo << 32 | hi;
}

// Puts each element on the records of its sides, in element order, so element1 < element2.
void AttachElementsToSides(RegionLayout& layout) {
    std::vector<std::pair<std::uint64_t, int>> index;
    index.reserve(layout.sideRecords.size());
    for (std::size_t q = 0; q < layout.sideRecords.size(); ++q)
        index.emplace_back(PairKey(layout.sideRecords[q].a, layout.sideRecords[q].b), static_cast<int>(q));
    std::sort(index.begin(), index.end());
    for (std::size_t e = 0; e < layout.elements.size(); ++e) {
        const std::array<int, 4>& corners = layout.elements[e];
        const int count = corners[3] != 0 ? 4 : 3;
        for (int s = 0; s < count; ++s) {
            const std::uint64_t key = PairKey(corners[s], corners[(s + 1) % count]);
            // Positions start at 0, so the pair with 0 sorts no later than any entry with this key
            // and the search lands on the first one.
            auto it = std::lower_bound(index.begin(), index.end(), std::pair{key, 0});
            if (it == index.end() || it->first != key) continue;
            SideRecord& record = layout.sideRecords[static_cast<std::size_t>(it->second)];
            const int element = static_cast<int>(e) + 1;
            // For u = 3, v = 2 side 5-6 gets element 1 first, as its slot 3, then element 4, as
            // its slot 1. A side on the region's outline keeps element2 at 0.
            if (record.element1 == 0) {
                record.element1 = element;
                record.slot1 = s + 1;
            } else {
                record.element2 = element;
                record.slot2 = s + 1;
            }
        }
    }
}

}  // namespace

std::int64_t RegionElementCount(RegionPattern pattern, std::int64_t u, std::int64_t v) {
    u = AtLeastOne(u);
    v = AtLeastOne(v);
    switch (pattern) {
        case RegionPattern::Quadrilateral:
            return u * v;
        case RegionPattern::Transitional:
            return 3 * u;
        case RegionPattern::QuadTriangle:
            // Each of the m rows of a band holds the same number of elements, and the bands hold
            // u, u - 1, down to 1. For u = 2, v = 4 that is 2 x 3 = 6.
            return (TriangleSide2(u, v) / u) * (u * (u + 1) / 2);
    }
    return 0;
}

std::int64_t RegionNodeCount(RegionPattern pattern, std::int64_t u, std::int64_t v) {
    u = AtLeastOne(u);
    v = AtLeastOne(v);
    switch (pattern) {
        case RegionPattern::Quadrilateral:
            return (u + 1) * (v + 1);
        case RegionPattern::Transitional:
            return 3 * u + 2;
        case RegionPattern::QuadTriangle:
            // The rows of the bands hold u + 1 down to 2 nodes, hence the - 1; the final + 1 is
            // the apex. For u = 2, v = 4 that is 2 x 5 + 1 = 11.
            return (TriangleSide2(u, v) / u) * ((u + 1) * (u + 2) / 2 - 1) + 1;
    }
    return 0;
}

std::int64_t RegionSideRecordCount(RegionPattern pattern, std::int64_t u, std::int64_t v) {
    u = AtLeastOne(u);
    v = AtLeastOne(v);
    switch (pattern) {
        case RegionPattern::Quadrilateral:
            return u + (2 * u + 1) * v;
        case RegionPattern::Transitional:
            return 6 * u + 1;
        case RegionPattern::QuadTriangle:
            // Two records for each element and one for each row's right end: m u (u + 1) + m u.
            return (TriangleSide2(u, v) / u) * u * (u + 2);
    }
    return 0;
}

RegionLayout BuildRegionLayout(RegionPattern pattern, int u, int v) {
    RegionLayout layout;
    layout.pattern = pattern;
    u = std::max(u, 1);
    v = std::max(v, 1);
    switch (pattern) {
        case RegionPattern::Quadrilateral:
            LayOutQuadrilateral(layout, u, v);
            break;
        case RegionPattern::Transitional:
            LayOutTransitional(layout, u);
            break;
        case RegionPattern::QuadTriangle:
            LayOutQuadTriangle(layout, u, static_cast<int>(TriangleSide2(u, v)));
            break;
    }
    AttachElementsToSides(layout);
    return layout;
}

}  // namespace vh::definecore
