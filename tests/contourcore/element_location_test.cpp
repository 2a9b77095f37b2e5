#include "contourcore/location/element_location.h"

#include <gtest/gtest.h>

#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/regions/integration_outlines.h"
#include "fe/element_index.h"
#include "fe/interpolation.h"

using namespace vh::contourcore;

namespace {

ResultNode Node(int number, float x, float y) {
    ResultNode n;
    n.number = number;
    n.x = x;
    n.y = y;
    return n;
}

ResultElement Element(int number, std::initializer_list<std::int32_t> nodes, int rule) {
    ResultElement e;
    e.number = number;
    int k = 0;
    for (std::int32_t n : nodes) e.nodes[k++] = n;
    e.integrationOrder = static_cast<std::uint8_t>(rule);
    return e;
}

class TwoSquares : public ::testing::Test {
  protected:
    // Squares [0, 3] x [0, 3] and [3, 6] x [0, 3] sharing the side x = 3, counter-clockwise from the upper
    // right; the first with mid-side nodes off the straight sides.
    std::vector<ResultNode> nodes = {
        Node(1, 0, 0), Node(2, 3, 0),       Node(3, 6, 0),        Node(4, 0, 3),        Node(5, 3, 3),
        Node(6, 6, 3), Node(7, 1.5f, 3.5f), Node(8, -0.5f, 1.5f), Node(9, 1.5f, -0.5f), Node(10, 3.5f, 1.5f)};
    std::vector<ResultElement> elements = {Element(1, {5, 4, 1, 2, 7, 8, 9, 10}, 9),
                                           Element(2, {6, 5, 2, 3}, 4)};
};

TEST_F(TwoSquares, SharedSideGoesToTheHigherIndexWithOrWithoutTheIndex) {
    vh::fe::ElementIndex index;
    index.Build(elements, nodes);
    const struct {
        double x, y;
        int slot;
    } cases[] = {{1, 1, 0}, {3, 1.5, 1}, {4.5, 0, 1}, {6.0000001, 3, 1}, {6.1, 1, -1}, {-0.1, 1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindElementAtPoint(c.x, c.y, elements, nodes), c.slot) << c.x << "," << c.y;
        EXPECT_EQ(FindElementAtPoint(c.x, c.y, elements, nodes, &index), c.slot) << c.x << "," << c.y;
    }
    EXPECT_EQ(ElementContainsPoint(3, 3, 1, elements, nodes), 1);  // a corner is on the boundary
    EXPECT_EQ(ElementContainsPoint(1, 1, 2, elements, nodes), 0);
    EXPECT_EQ(ElementContainsPoint(1, 1, 3, elements, nodes), 0);  // no such element
}

TEST_F(TwoSquares, OutlinesFollowTheRule) {
    std::vector<IntegrationRegionOutline> outlines;
    std::vector<ElementHighlightRecord> highlights;
    ASSERT_EQ(BuildIntegrationRegionOutlines(elements, nodes, outlines, highlights), 1);
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_EQ(highlights.size(), 2u);
    // 9 points: straight thirds whatever the mid-side nodes; rows from corner 1 (3, 3) to corner 2 (0, 3)
    // down to corner 4 (3, 0) to corner 3 (0, 0).
    const float thirds[4] = {3, 2, 1, 0};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(outlines[0].x[r * 4 + c], thirds[c], 1e-6) << r << "," << c;
            EXPECT_NEAR(outlines[0].y[r * 4 + c], thirds[r], 1e-6) << r << "," << c;
        }
    }
    // 4 points without mid-side nodes: the middles of the sides, the centroid in the middle.
    const float x4[9] = {6, 4.5f, 3, 6, 4.5f, 3, 6, 4.5f, 3};
    const float y4[9] = {3, 3, 3, 1.5f, 1.5f, 1.5f, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(outlines[1].x[i], x4[i]) << i;
        EXPECT_FLOAT_EQ(outlines[1].y[i], y4[i]) << i;
    }
    for (int i = 9; i < 16; ++i) EXPECT_EQ(outlines[1].x[i], 0.0f);

    // The 4 x 4 grid's cells, row by row, stand for the integration points 1, 5, 2, 8, 9, 6, 4, 7, 3.
    EXPECT_EQ(FindGaussRegionAtPoint(elements[0], outlines[0], 2.5f, 2.5f), 1);
    EXPECT_EQ(MapGaussPointNumber(9, 1), 1);
    EXPECT_EQ(FindGaussRegionAtPoint(elements[0], outlines[0], 1.5f, 1.5f), 5);
    EXPECT_EQ(MapGaussPointNumber(9, 5), 9);  // the centre
    EXPECT_EQ(FindGaussRegionAtPoint(elements[0], outlines[0], 0.5f, 0.5f), 9);
    EXPECT_EQ(MapGaussPointNumber(9, 9), 3);
    EXPECT_EQ(FindGaussRegionAtPoint(elements[1], outlines[1], 3.5f, 0.5f), 4);
    EXPECT_EQ(MapGaussPointNumber(4, 4), 3);
    EXPECT_EQ(FindGaussRegionAtPoint(elements[1], outlines[1], 7, 1), 0);
}

TEST(IntegrationOutlines, TriangleCellsAndOtherRules) {
    std::vector<ResultNode> nodes = {Node(1, 0, 0), Node(2, 6, 0), Node(3, 0, 6), Node(4, 3, 3.5f)};
    ResultElement tri = Element(1, {1, 2, 3, 0, 0, 4, 0, 0}, 3);
    IntegrationRegionOutline outline;
    ASSERT_TRUE(FillIntegrationRegionOutline(tri, nodes, &outline));
    // Corners, centroid, then the middles of sides 1-2, 2-3 (its mid-side node) and 3-1.
    const float x[7] = {0, 6, 0, 2, 3, 3, 0};
    const float y[7] = {0, 0, 6, 2, 0, 3.5f, 3};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(outline.x[i], x[i]) << i;
        EXPECT_FLOAT_EQ(outline.y[i], y[i]) << i;
    }
    EXPECT_EQ(FindGaussRegionAtPoint(tri, outline, 0.5f, 0.5f), 1);
    EXPECT_EQ(FindGaussRegionAtPoint(tri, outline, 4, 0.5f), 2);
    EXPECT_EQ(FindGaussRegionAtPoint(tri, outline, 0.5f, 4), 3);

    tri.integrationOrder = 1;
    EXPECT_EQ(FindGaussRegionAtPoint(tri, outline, 9, 9), 1);  // the element is one region
    tri.number = 0;
    EXPECT_EQ(FindGaussRegionAtPoint(tri, outline, 0.5f, 0.5f), 0);

    // An element naming a node that does not exist keeps a zero outline.
    ResultElement broken = Element(2, {1, 2, 30}, 3);
    IntegrationRegionOutline untouched;
    EXPECT_FALSE(FillIntegrationRegionOutline(broken, nodes, &untouched));
    EXPECT_EQ(untouched.x[0], 0.0f);
}

TEST(GaussPointNumbers, RegionsMapToThePointOrderOfTheRules) {
    const int four[4] = {1, 2, 4, 3};
    const int nine[9] = {1, 5, 2, 8, 9, 6, 4, 7, 3};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(MapGaussPointNumber(4, k), four[k - 1]);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(MapGaussPointNumber(9, k), nine[k - 1]);
    EXPECT_EQ(MapGaussPointNumber(3, 2), 2);
    EXPECT_EQ(MapGaussPointNumber(4, 5), 0);
    EXPECT_EQ(MapGaussPointNumber(6, 1), 0);
    EXPECT_EQ(MapGaussPointNumber(4, 0), 0);
}

TEST(NodeWeights, CarryAFieldLinearInTheIntegrationPointsToTheNodes) {
    // Values a + b s + c t at the points of both rules come out at the nodes as the same plane.
    for (int rule : {4, 9}) {
        vh::fe::IntegrationPoint points[vh::fe::kMaxIntegrationPoints];
        vh::fe::GetIntegrationPoints(points, rule);
        float values[9] = {};
        for (int p = 0; p < rule; ++p) values[p] = 2 + 3 * points[p].s - points[p].t;
        const float nodeS[8] = {1, -1, -1, 1, 0, -1, 0, 1}, nodeT[8] = {1, 1, -1, -1, 1, 0, -1, 0};
        for (int k = 0; k < 8; ++k) {
            float w[8];
            ComputeShapeFunctionsForNodes(rule, k, w);
            double v = 0;
            for (int p = 0; p < 8; ++p) v += static_cast<double>(w[p]) * values[p];
            EXPECT_NEAR(v, 2 + 3 * nodeS[k] - nodeT[k], 1e-5) << "rule " << rule << " node " << k;
        }
    }
}

}  // namespace
