/*
 * Meshes three- and four-cornered regions with GenerateRegionMesh and compares the nodes, elements
 * and sides with expected counts and positions. A meshing test places corner nodes with Corners,
 * fills a RegionMeshSettings, generates, and reads the global tables g_nodes, g_elements and
 * g_edges. A test that meshes more than once calls SetUp again first, because those tables are
 * shared by the runs. Generated nodes follow four corner slots, so slot arithmetic starts at 4. A
 * result of 1 means meshed; 0 comes with one message and no added nodes or elements.
 */
#include "definecore/mesh/region_mesh.h"

#include <cmath>
#include <set>

#include "definecore/mesh/region_layout.h"
#include "definecore/meshtables/mesh_tables.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using mesh_test::Point;

using RegionMeshTest = mesh_test::MeshTest;

// Shoelace formula, positive for counter-clockwise corners; the modulus closes the polygon from
// the last corner to the first. The quad used below sums to 48 + 51 = 99, so its area is 49.5.
double PolygonArea(const std::vector<Point>& p) {
    double sum = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Point& a = p[k];
        const Point& b = p[(k + 1) % p.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2;
}

TEST_F(RegionMeshTest, EveryPatternFillsItsRegionWithCounterClockwiseElements) {
    const std::vector<Point> quad = {{0, 0}, {8, 0}, {9, 6}, {-1, 5}};
    const std::vector<Point> triangle = {{0, 0}, {6, 0}, {2, 5}};
    struct Case {
        const char* name;
        std::vector<Point> corners;
        int pattern;
        int u, v;
        int nodes, elements, triangles, sides;
    };
    // For 4 by 3 quadrilaterals: 5 * 4 = 20 nodes, 12 elements and 4 * 4 + 5 * 3 = 31 sides. The
    // transitional pattern makes 3 * u triangles whatever v is. The 3 by 6 triangle has rows of 3,
    // 3, 2, 2, 1 and 1 elements, 12 in all. The last case asks for the transitional pattern but
    // expects 1 element, not 3: with three corners the pattern setting gives way.
    const Case cases[] = {
        {"Quadrilateral", quad, kPatternQuadrilateral, 4, 3, 20, 12, 0, 31},
        {"Transitional", quad, kPatternTransitional, 3, 7, 11, 9, 9, 19},
        {"Quad./Tri.", triangle, kPatternQuadrilateral, 3, 6, 19, 12, 3, 30},
        {"Quad./Tri. of one row", triangle, kPatternTransitional, 1, 1, 3, 1, 1, 3},
    };
    for (const Case& c : cases) {
        for (bool secondary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (secondary ? " with secondary nodes" : ""));
            // Without a fresh start, nodes of the previous combination would be included in the
            // counts below.
            SetUp();
            const MeshRegion region = Corners(c.corners);
            RegionMeshSettings settings;
            settings.pattern = c.pattern;
            settings.side1Count = c.u;
            settings.side2Count = c.v;
            settings.side1Ratio = 1.5f;
            settings.side2Ratio = 0.5f;
            settings.secondaryNodes = secondary;
            ASSERT_EQ(GenerateRegionMesh(region, settings), 1);
            EXPECT_EQ(RegionElementCountOf(region.cornerCount, settings), c.elements);

            // Four slots precede the generated nodes even for a triangle; the numbering loop below
            // therefore skips slot 4 when the region has three corners.
            const int base = 4;
            EXPECT_EQ(g_nodes.Count(), base + c.nodes + (secondary ? c.sides : 0));
            ASSERT_EQ(g_elements.Count(), c.elements);
            EXPECT_EQ(static_cast<int>(g_edges.size()), c.sides);
            // A disc: vertices - sides + faces = 1.
            EXPECT_EQ(c.nodes - c.sides + c.elements, 1);
            for (int n = 1; n <= g_nodes.Count(); ++n) {
                if (n > base || n <= region.cornerCount) {
                    EXPECT_EQ(g_nodes.Slot(n).number, n);
                }
            }

            double area = 0;
            int triangles = 0;
            std::set<int> midSideNodes;
            for (const ElementRecord& e : g_elements.Slots()) {
                const int corners = mesh_test::CornerCount(e);
                triangles += corners == 3;
                // Each element must be positive by itself, since a clockwise one could otherwise
                // cancel against others in the area sum.
                const double twice = mesh_test::TwiceSignedArea(e);
                EXPECT_GT(twice, 0) << "element " << e.number;
                area += twice / 2;
                EXPECT_EQ(e.integrationOrder, corners == 4 ? settings.quadOrder : settings.triangleOrder);
                // Slot 4 + k holds the mid-side node between corner k and the next. A triangle has
                // no fourth side, so its slot 7 must stay 0 even with secondary nodes on.
                for (int k = 0; k < 4; ++k) {
                    const int mid = e.nodes[4 + k];
                    if (!secondary || k >= corners) {
                        EXPECT_EQ(mid, 0);
                        continue;
                    }
                    // Mid-side nodes are numbered after all the pattern's corner nodes.
                    ASSERT_GT(mid, base + c.nodes);
                    midSideNodes.insert(mid);
                    const NodeRecord& a = g_nodes.Slot(e.nodes[k]);
                    // The modulus takes the last side back to the first corner: for a triangle k =
                    // 2 pairs corner index 2 with 0.
                    const NodeRecord& b = g_nodes.Slot(e.nodes[(k + 1) % corners]);
                    EXPECT_NEAR(g_nodes.Slot(mid).x, (a.x + b.x) / 2, 1e-5);
                    EXPECT_NEAR(g_nodes.Slot(mid).y, (a.y + b.y) / 2, 1e-5);
                }
            }
            EXPECT_EQ(triangles, c.triangles);
            EXPECT_NEAR(area, PolygonArea(c.corners), 1e-4 * PolygonArea(c.corners));
            // One mid-side node a side, shared by the two elements of an inner side.
            EXPECT_EQ(static_cast<int>(midSideNodes.size()), secondary ? c.sides : 0);
            // An edge record keeps the lower node number first and the lower element number first;
            // element2 is 0 on the region's boundary.
            for (const EdgeRecord& edge : g_edges) {
                EXPECT_LT(edge.node1, edge.node2);
                EXPECT_GT(edge.element1, 0);
                EXPECT_TRUE(edge.element2 == 0 || edge.element2 > edge.element1);
            }
        }
    }
}

TEST_F(RegionMeshTest, ARectangleGetsAnEvenGridNumberedFromTheFirstCorner) {
    const MeshRegion region = Corners({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    RegionMeshSettings settings;
    settings.side1Count = 4;
    settings.side2Count = 2;
    ASSERT_EQ(GenerateRegionMesh(region, settings), 1);
    ASSERT_EQ(g_nodes.Count(), 4 + 15);
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 4; ++i) {
            // Rows run parallel to side 1 with 5 nodes each, so the far corner i = 4, j = 2 is
            // slot 4 + 10 + 4 + 1 = 19.
            const NodeRecord& node = g_nodes.Slot(4 + j * 5 + i + 1);
            EXPECT_FLOAT_EQ(node.x, 2.5f * i);
            EXPECT_FLOAT_EQ(node.y, 2.5f * j);
        }
    }
    ASSERT_EQ(g_elements.Count(), 8);
    const ElementRecord& first = g_elements.Slot(1);
    // Counter-clockwise from the lower left: nodes 5 and 6, then 11 and 10 from the row above.
    EXPECT_EQ(std::vector<int>(first.nodes, first.nodes + 4), (std::vector<int>{4 + 1, 4 + 2, 4 + 7, 4 + 6}));
}

TEST_F(RegionMeshTest, SideSpacingGrowsByTheSizeRatio) {
    struct Case {
        int divisions;
        float ratio;
        std::vector<double> lengths;
    };
    // The ratio is last length over first, with equal steps between. For 4 divisions and ratio 2
    // the lengths are L, 4L/3, 5L/3 and 2L; they add up to 6L = 10, so L = 1.6667. A ratio of 0.5
    // gives the same lengths in reverse.
    const Case cases[] = {
        {4, 2.0f, {1.6667, 2.2222, 2.7778, 3.3333}},
        {4, 0.5f, {3.3333, 2.7778, 2.2222, 1.6667}},
        {5, 1.0f, {2, 2, 2, 2, 2}},
        {2, 3.0f, {2.5, 7.5}},
    };
    for (const Case& c : cases) {
        SetUp();
        const MeshRegion region = Corners({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
        RegionMeshSettings settings;
        settings.side1Count = c.divisions;
        // One row of elements leaves just two rows of nodes, side 1 and the opposite side 3.
        settings.side2Count = 1;
        settings.side1Ratio = c.ratio;
        ASSERT_EQ(GenerateRegionMesh(region, settings), 1);
        for (int k = 0; k < c.divisions; ++k) {
            const double length = g_nodes.Slot(4 + k + 2).x - g_nodes.Slot(4 + k + 1).x;
            EXPECT_NEAR(length, c.lengths[k], 1e-4) << "ratio " << c.ratio << " element " << k;
            // Side 3 is graded the same way, from C4 towards C3.
            const int top = 4 + c.divisions + 1 + k + 1;
            EXPECT_NEAR(g_nodes.Slot(top + 1).x - g_nodes.Slot(top).x, c.lengths[k], 1e-4);
        }
    }
}

TEST_F(RegionMeshTest, ATriangleNeedsAWholeMultipleOfRowsAndGetsATriangleEveryMthRow) {
    const MeshRegion region = Corners({{0, 0}, {6, 0}, {3, 6}});
    RegionMeshSettings settings;
    settings.side1Count = 2;
    settings.side2Count = 3;  // counts as 4, the next multiple of 2
    // With u = 2 and v raised to 4, each row length lasts 4 / 2 = 2 rows: 2 + 2 + 1 + 1 = 6
    // elements.
    EXPECT_EQ(RegionElementCountOf(3, settings), 2 * 3);
    ASSERT_EQ(GenerateRegionMesh(region, settings), 1);
    EXPECT_EQ(g_elements.Count(), 6);

    // Emptying the tables also removes the first region's corner nodes, so the corners have to be
    // placed again.
    SetUp();
    const MeshRegion again = Corners({{0, 0}, {6, 0}, {3, 6}});
    settings.side1Count = 3;
    settings.side2Count = 6;
    ASSERT_EQ(GenerateRegionMesh(again, settings), 1);
    // Rows 0 and 1 hold 3 elements, rows 2 and 3 two, rows 4 and 5 one; every second row starts with a
    // triangle.
    std::vector<int> found;
    for (const ElementRecord& e : g_elements.Slots())
        if (e.nodes[3] == 0) found.push_back(e.number);
    // Node rows hold 4, 4, 3, 3, 2, 2 and 1 nodes, 19 together. Elements are numbered row by row,
    // so rows 1, 3 and 5 begin with elements 4, 9 and 12, the triangles.
    EXPECT_EQ(g_nodes.Count(), 4 + 19);
    EXPECT_EQ(found, (std::vector<int>{4, 9, 12}));
}

// 100000 * 100000 is beyond the 32-bit limit of 2147483647, so a product taken in int would
// overflow before it could be compared with the confirmation threshold.
TEST_F(RegionMeshTest, ElementCountsAreCountedInSixtyFourBits) {
    RegionMeshSettings settings;
    settings.side1Count = 100000;
    settings.side2Count = 100000;
    EXPECT_EQ(RegionElementCountOf(4, settings), 10'000'000'000LL);
    EXPECT_GE(RegionElementCountOf(4, settings), kConfirmElementCount);
    settings.pattern = kPatternTransitional;
    EXPECT_EQ(RegionElementCountOf(4, settings), 300000);
    // A count of 0 is taken as 1, which gives 3 * 1 transitional elements.
    settings.side1Count = 0;
    EXPECT_EQ(RegionElementCountOf(4, settings), 3);
}

// The refusal must leave no partial mesh: the region's own four corner nodes are all that remains.
TEST_F(RegionMeshTest, ARegionTooLargeForTheTablesIsRefusedWithTheTablesUnchanged) {
    const MeshRegion region = Corners({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    RegionMeshSettings settings;
    settings.side1Count = 100000;
    settings.side2Count = 100000;
    EXPECT_EQ(GenerateRegionMesh(region, settings), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Not enough memory available."});
    EXPECT_EQ(g_nodes.Count(), 4);
    EXPECT_EQ(g_elements.Count(), 0);
    EXPECT_TRUE(g_edges.empty());
}

// All four corners lie on y = 0, so the lines across the region coincide and have no single
// crossing point for the one inner node of a 2 by 2 mesh. The unrelated node placed first must
// survive the failure too.
TEST_F(RegionMeshTest, ADegenerateRegionReportsParallelLinesAndLeavesTheTables) {
    const int existing = Node(50, 50);
    const MeshRegion region = Corners({{0, 0}, {10, 0}, {20, 0}, {5, 0}});
    RegionMeshSettings settings;
    settings.side1Count = 2;
    settings.side2Count = 2;
    EXPECT_EQ(GenerateRegionMesh(region, settings), 0);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Operation failed.  Cannot calculate the intersection of parallel lines."});
    EXPECT_EQ(g_nodes.Count(), existing + 4);
    EXPECT_EQ(g_elements.Count(), 0);
}

// Compares the count functions with the layout really built, since a caller may size or refuse a
// mesh from the counts alone.
TEST_F(RegionMeshTest, TheLayoutCountsMatchWhatItLaysOut) {
    for (RegionPattern pattern :
         {RegionPattern::Quadrilateral, RegionPattern::Transitional, RegionPattern::QuadTriangle}) {
        // In 2, 5 and 7, 3 the second count is no multiple of the first, so the counts and the
        // layout must adjust it alike for the triangular pattern.
        for (auto [u, v] : {std::pair{1, 1}, {2, 5}, {5, 10}, {7, 3}}) {
            const RegionLayout layout = BuildRegionLayout(pattern, u, v);
            EXPECT_EQ(layout.nodeCount, RegionNodeCount(pattern, u, v));
            EXPECT_EQ(static_cast<std::int64_t>(layout.elements.size()), RegionElementCount(pattern, u, v));
            EXPECT_EQ(static_cast<std::int64_t>(layout.sideRecords.size()),
                      RegionSideRecordCount(pattern, u, v));
            // Every element side lies on exactly one record, and every record on one or two elements.
            std::int64_t slots = 0;
            // For 5 by 10 quadrilaterals there are 115 records, 85 of them shared by two elements:
            // 115 + 85 = 200, the 4 sides of 50 elements.
            for (const SideRecord& side : layout.sideRecords) {
                EXPECT_GT(side.element1, 0);
                slots += 1 + (side.element2 != 0);
            }
            std::int64_t elementSides = 0;
            for (const auto& e : layout.elements) elementSides += e[3] != 0 ? 4 : 3;
            EXPECT_EQ(slots, elementSides);
        }
    }
}

}  // namespace
