/*
 * Turns a region layout into nodes, elements and edges appended to the problem's tables.
 * GenerateRegionMesh notes the table sizes, checks the limits, builds the layout and then places
 * the side nodes, the interior nodes, the elements, the optional mid-side nodes and the edges.
 * That order is fixed, since interior nodes are crossings of lines between side nodes and mid-side
 * nodes are entered into elements that must already exist. Local numbers become table numbers by
 * adding the size noted at the start, and the same sizes serve to cut the tables back after a
 * failure.
 */
#include "definecore/mesh/region_mesh.h"

#include <algorithm>
#include <new>
#include <vector>

#include "definecore/mesh/region_geometry.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"

namespace vh::definecore {

RegionMeshSettings g_regionMeshSettings;
// Table sizes just before the latest GenerateRegionMesh call; set even when that call then fails.
RegionTableCounts g_regionGenerationBase;

namespace {

constexpr int kParallelLinesMessage = 61206;

int ReportNoMemory() {
    return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kNotEnoughMemoryMessage);
}

// Returns a copy, so the point stays valid when the node table grows and its records move.
MeshPoint NodePoint(int number) {
    const NodeRecord& node = g_nodes.Slot(number);
    return MeshPoint{node.x, node.y};
}

void PlaceNode(int base, int local, MeshPoint p) {
    NodeRecord& node = g_nodes.Slot(base + local);
    node.x = p.x;
    node.y = p.y;
}

void PlaceSideNodes(const RegionLayout& layout, const MeshPoint corners[4],
                    const RegionMeshSettings& settings, int base) {
    for (const RegionSide& side : layout.sides) {
        const float ratio = side.ratioField == 1 ? settings.side1Ratio : settings.side2Ratio;
        // A ratio of 2 gives r = 0.5: on a side of 2 divisions the middle node lies at 1/3, so the
        // second element is twice as long as the first.
        const float r = 1.0f / ratio;
        for (int k = 0; k <= side.divisions; ++k) {
            // Corner nodes are placed once for each side they lie on. SpacingFraction returns the
            // corner itself at both ends, so the results agree exactly.
            PlaceNode(
                base, side.nodes[k],
                SpacingFraction(corners[side.fromCorner], corners[side.toCorner], side.divisions, k, r));
        }
    }
}

bool PlaceInteriorNodes(const RegionLayout& layout, int base) {
    for (const InteriorNode& n : layout.interior) {
        MeshPoint crossing;
        if (!IntersectLines(NodePoint(base + n.line1From), NodePoint(base + n.line1To),
                            NodePoint(base + n.line2From), NodePoint(base + n.line2To), &crossing)) {
            return false;
        }
        PlaceNode(base, n.node, crossing);
    }
    return true;
}

void AppendElements(const RegionLayout& layout, const RegionMeshSettings& settings, int base) {
    for (const std::array<int, 4>& corners : layout.elements) {
        ElementRecord element;
        // Read before the push, so the number matches the slot the element is about to take.
        element.number = g_elements.Count() + 1;
        // A triangle's corner 4 must stay 0; adding the base would make it name an older node.
        for (int k = 0; k < 4; ++k) element.nodes[k] = corners[k] != 0 ? base + corners[k] : 0;
        element.material = settings.material;
        element.integrationOrder = corners[3] != 0 ? settings.quadOrder : settings.triangleOrder;
        element.thickness = settings.thickness;
        g_elements.Slots().push_back(element);
    }
}

// Node (region node count + q) at the middle of the q-th side, shared by the side's elements.
void PlaceSecondaryNodes(const RegionLayout& layout, int base, int elementBase) {
    // Continues after the layout's own nodes in the order of the side records, for which
    // GenerateRegionMesh has sized the table.
    int local = layout.nodeCount;
    for (const SideRecord& side : layout.sideRecords) {
        ++local;
        PlaceNode(base, local, InterpolatePoint(NodePoint(base + side.a), NodePoint(base + side.b), 0.5f));
        // Sides 1 to 4 go to node indexes 4 to 7, after the four corners. A triangle has no side
        // 4, so index 7 stays unset.
        if (side.element1) g_elements.Slot(elementBase + side.element1).nodes[side.slot1 + 3] = base + local;
        if (side.element2) g_elements.Slot(elementBase + side.element2).nodes[side.slot2 + 3] = base + local;
    }
}

void AppendEdges(const RegionLayout& layout, int base, int elementBase) {
    for (const SideRecord& side : layout.sideRecords) {
        EdgeRecord edge;
        edge.node1 = base + std::min(side.a, side.b);
        edge.node2 = base + std::max(side.a, side.b);
        edge.element1 = elementBase + side.element1;
        // A side on the region's outline has no second element, and 0 must not be shifted to the
        // number of an older element.
        edge.element2 = side.element2 ? elementBase + side.element2 : 0;
        g_edges.push_back(edge);
    }
}

}  // namespace

void ResetRegionMeshSettings() {
    g_regionMeshSettings = RegionMeshSettings{};
    g_regionGenerationBase = RegionTableCounts{};
}

RegionPattern PatternOf(int cornerCount, int pattern) {
    // Three corners decide the pattern on their own; the setting counts only for four corners,
    // where any value but the quadrilateral one means transitional.
    if (cornerCount == 3) return RegionPattern::QuadTriangle;
    return pattern == kPatternQuadrilateral ? RegionPattern::Quadrilateral : RegionPattern::Transitional;
}

std::int64_t RegionElementCountOf(int cornerCount, const RegionMeshSettings& settings) {
    return RegionElementCount(PatternOf(cornerCount, settings.pattern), settings.side1Count,
                              settings.side2Count);
}

// Only ever shortens: a count that is negative or not below the current size leaves its table
// alone.
void CutTablesBackTo(const RegionTableCounts& counts) {
    if (counts.nodes >= 0 && counts.nodes < g_nodes.Count())
        g_nodes.Slots().resize(static_cast<std::size_t>(counts.nodes));
    if (counts.elements >= 0 && counts.elements < g_elements.Count())
        g_elements.Slots().resize(static_cast<std::size_t>(counts.elements));
    if (counts.edges >= 0 && counts.edges < static_cast<int>(g_edges.size()))
        g_edges.resize(static_cast<std::size_t>(counts.edges));
}

int GenerateRegionMesh(const MeshRegion& region, const RegionMeshSettings& settings) {
    const RegionTableCounts base{g_nodes.Count(), g_elements.Count(), static_cast<int>(g_edges.size())};
    g_regionGenerationBase = base;
    const RegionPattern pattern = PatternOf(region.cornerCount, settings.pattern);
    const std::int64_t u = settings.side1Count, v = settings.side2Count;
    const std::int64_t sides = RegionSideRecordCount(pattern, u, v);
    const std::int64_t nodes = RegionNodeCount(pattern, u, v) + (settings.secondaryNodes ? sides : 0);
    const std::int64_t elements = RegionElementCount(pattern, u, v);
    // Checked in 64 bits before the tables are touched, so the narrowing to int further down works
    // on numbers within the limit.
    if (base.nodes + nodes > kMaxGrowableSlots || base.elements + elements > kMaxGrowableSlots ||
        base.edges + sides > kMaxGrowableSlots) {
        return ReportNoMemory();
    }
    MeshPoint corners[4];
    for (int c = 0; c < region.cornerCount; ++c) {
        // Gives up without a message; the tables are still as they were. For a triangular region
        // corner 4 keeps its default, which that pattern's sides do not use.
        if (!g_nodes.IsValidNumber(region.cornerNodes[c])) return 0;
        corners[c] = NodePoint(region.cornerNodes[c]);
    }
    try {
        const RegionLayout layout = BuildRegionLayout(pattern, static_cast<int>(std::max<std::int64_t>(u, 1)),
                                                      static_cast<int>(std::max<std::int64_t>(v, 1)));
        // New nodes are made for the region's corners too; the existing corner nodes are only
        // read. Reserving the other two tables here takes their memory before anything is appended
        // to them.
        g_nodes.Slots().resize(static_cast<std::size_t>(base.nodes + nodes));
        g_elements.Slots().reserve(static_cast<std::size_t>(base.elements + elements));
        g_edges.reserve(static_cast<std::size_t>(base.edges + sides));
        PlaceSideNodes(layout, corners, settings, base.nodes);
        if (!PlaceInteriorNodes(layout, base.nodes)) {
            // Only nodes were added so far, but cutting all three tables back to the noted sizes
            // is harmless.
            CutTablesBackTo(base);
            return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kParallelLinesMessage);
        }
        AppendElements(layout, settings, base.nodes);
        if (settings.secondaryNodes) PlaceSecondaryNodes(layout, base.nodes, base.elements);
        AppendEdges(layout, base.nodes, base.elements);
    } catch (const std::bad_alloc&) {
        CutTablesBackTo(base);
        return ReportNoMemory();
    }
    // Numbers are given last, because a slot numbered 0 counts as free: the new nodes come into
    // use only once the whole region stands.
    for (int n = base.nodes + 1; n <= g_nodes.Count(); ++n) g_nodes.Slot(n).number = n;
    return 1;
}

}  // namespace vh::definecore
