#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "definecore/mesh/region_mesh.h"
#include "definecore/meshtables/mesh_tables.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

using mesh_test::Point;

class RegionCommitTest : public mesh_test::MeshTest {
  protected:
    // Clicks the corners into four provisional slots, generates and commits.
    int MeshRegionAt(std::vector<Point> corners, RegionMeshSettings settings) {
        if (!GenerateRegionMesh(Corners(corners), settings)) return 0;
        return CommitRegionMesh(4);
    }

    // No two used nodes closer than the tolerance, every reference names a used node, every side once.
    void ExpectConsistentMesh() {
        std::set<std::pair<float, float>> places;
        for (const NodeRecord& node : g_nodes.Slots()) {
            ASSERT_NE(node.number, 0) << "compacted table";
            EXPECT_TRUE(places.insert({node.x, node.y}).second) << node.x << " " << node.y;
        }
        std::map<std::pair<int, int>, int> sides;
        for (const ElementRecord& e : g_elements.Slots()) {
            ASSERT_NE(e.number, 0);
            const int n = mesh_test::CornerCount(e);
            for (int k = 0; k < n; ++k) {
                ASSERT_TRUE(g_nodes.InUse(e.nodes[k]));
                const int a = e.nodes[k], b = e.nodes[(k + 1) % n];
                ++sides[{std::min(a, b), std::max(a, b)}];
            }
            EXPECT_GT(mesh_test::TwiceSignedArea(e), 0);
        }
        ASSERT_EQ(g_edges.size(), sides.size());
        for (const EdgeRecord& edge : g_edges) {
            const auto it = sides.find({edge.node1, edge.node2});
            ASSERT_NE(it, sides.end());
            EXPECT_EQ(edge.element2 != 0 ? 2 : 1, it->second);
        }
    }
};

TEST_F(RegionCommitTest, ARegionBesideTheMeshSharesTheNodesOfTheCommonSide) {
    RegionMeshSettings settings;
    settings.side1Count = 2;
    settings.side2Count = 3;
    ASSERT_EQ(MeshRegionAt({{0, 0}, {10, 0}, {12, 5}, {0, 5}}, settings), 1);
    EXPECT_EQ(g_nodes.Count(), 12);
    EXPECT_EQ(g_elements.Count(), 6);
    // Its side 4 runs up the first region's side 2, with the same count and ratio.
    ASSERT_EQ(MeshRegionAt({{10, 0}, {20, 0}, {20, 5}, {12, 5}}, settings), 1);
    EXPECT_EQ(g_nodes.Count(), 12 + 12 - 4);
    EXPECT_EQ(g_elements.Count(), 12);
    ExpectConsistentMesh();
    // Renumbered up each column of nodes, columns from the left.
    EXPECT_EQ(g_nodes.Slot(1).x, 0.0f);
    EXPECT_EQ(g_nodes.Slot(1).y, 0.0f);
    EXPECT_EQ(g_nodes.Slot(2).x, 0.0f);
    EXPECT_GT(g_nodes.Slot(2).y, 0.0f);
}

TEST_F(RegionCommitTest, ATriangleOnTheSideOfAMeshAndSecondaryNodesMergeToo) {
    RegionMeshSettings settings;
    settings.side1Count = 2;
    settings.side2Count = 2;
    settings.secondaryNodes = true;
    ASSERT_EQ(MeshRegionAt({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, settings), 1);
    // 9 corner nodes and 12 mid-side nodes.
    EXPECT_EQ(g_nodes.Count(), 21);
    // A triangle on the top side: its side 1 runs along the square's top.
    ASSERT_EQ(MeshRegionAt({{0, 4}, {4, 4}, {2, 8}}, settings), 1);
    // The triangle adds its apex row: 6 corner nodes of which 3 are shared, and mid-side nodes on its
    // 2 x 1 x 4 = 8 sides of which 2 are shared.
    EXPECT_EQ(g_nodes.Count(), 21 + 3 + 6);
    EXPECT_EQ(g_elements.Count(), 4 + 3);
    ExpectConsistentMesh();
    for (const ElementRecord& e : g_elements.Slots()) {
        for (int k = 0; k < mesh_test::CornerCount(e); ++k) EXPECT_TRUE(g_nodes.InUse(e.nodes[4 + k]));
    }
}

TEST_F(RegionCommitTest, GeneratedNodesAreRoundedToSixDigitsAndCornersKeepTheirPlace) {
    RegionMeshSettings settings;
    settings.side1Count = 3;
    settings.side2Count = 1;
    ASSERT_EQ(MeshRegionAt({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, settings), 1);
    std::set<float> xs;
    for (const NodeRecord& node : g_nodes.Slots()) xs.insert(node.x);
    EXPECT_EQ(xs, (std::set<float>{0.0f, 0.333333f, 0.666667f, 1.0f}));
}

// Corners clicked off the grid: the generated corner nodes are rounded, the clicked ones must be too, and
// each pair merges although other nodes of the column sort between them.
TEST_F(RegionCommitTest, CornersClickedOffTheGridMergeWithTheirGeneratedNodes) {
    RegionMeshSettings settings;
    settings.side1Count = 4;
    settings.side2Count = 2;
    struct Case {
        const char* name;
        std::vector<Point> corners;
    } cases[] = {
        {"rectangle",
         {{0.1234567f, 0.7654321f},
          {10.1234567f, 0.7654321f},
          {10.1234567f, 5.7654321f},
          {0.1234567f, 5.7654321f}}},
        {"quadrilateral",
         {{-3.3333333f, 1.1111111f},
          {7.7777777f, 0.4444444f},
          {8.8888888f, 6.6666666f},
          {-2.2222222f, 5.5555555f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(MeshRegionAt(c.corners, settings), 1);
        EXPECT_EQ(g_nodes.Count(), 15);
        EXPECT_EQ(g_elements.Count(), 8);
        ExpectConsistentMesh();
    }
}

}  // namespace
