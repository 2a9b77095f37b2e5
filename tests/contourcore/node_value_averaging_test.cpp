// Integration-point values carried to the nodes and averaged, the element groups of a point file, the
// node values of a contour quantity and the integration-point block's range.
#include "contourcore/results/node_value_averaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/field_node_values.h"
#include "contourcore/results/gauss_point_block.h"
#include "fe/interpolation.h"

using namespace vh::contourcore;

namespace {

// A linear field is the yardstick because carrying point values out to the nodes should reproduce
// it exactly; any difference beyond rounding is an error of the extrapolation.
float Linear(float x, float y) {
    return 2.5f * x - 1.5f * y + 4.0f;
}

// The element's integration points placed through its shape functions, the field's values there.
ElementPointValues LinearFieldAtPoints(const ResultElement& element, const std::vector<ResultNode>& nodes) {
    // Room for nine points, the largest integration order used in these tests.
    vh::fe::IntegrationPoint table[9];
    vh::fe::GetIntegrationPoints(table, element.integrationOrder);
    ElementPointValues points;
    points.pointCount = element.integrationOrder;
    for (int p = 0; p < points.pointCount; ++p) {
        float n[8];
        vh::fe::ComputeShapeFunctions(n, table[p].s, table[p].t, element.nodes);
        double x = 0, y = 0;
        for (int k = 0; k < 8; ++k) {
            // A 0 marks a node slot the element does not use. Node numbers count from 1, so
            // without the skip the lookup would read index -1.
            if (element.nodes[k] == 0) continue;
            x += n[k] * nodes[element.nodes[k] - 1].x;
            y += n[k] * nodes[element.nodes[k] - 1].y;
        }
        // The field is evaluated at the point's mapped position, so the averager receives only
        // point values and never sees the node values it must find.
        points.values[0][p] = Linear(static_cast<float>(x), static_cast<float>(y));
    }
    return points;
}

// A parallelogram of four corners with its mid-sides, a triangle with one mid-side, a node of no element.
std::vector<ResultNode> Nodes() {
    // Node n is at index n - 1. Node 5 at (1, 1) lies midway between nodes 1 and 2, and node 12 at
    // (3.75, 2) midway between 9 and 11.
    const float xy[][2] = {{2, 1},     {0, 1}, {-0.5f, -1}, {1.5f, -1}, {1, 1},     {-0.25f, 0}, {0.5f, -1},
                           {1.75f, 0}, {4, 1}, {3, 1},      {3.5f, 3},  {3.75f, 2}, {9, 9}};
    std::vector<ResultNode> nodes;
    for (const auto& p : xy) nodes.push_back(ResultNode{static_cast<int>(nodes.size() + 1), p[0], p[1]});
    return nodes;
}

TEST(NodeValueAveraging, LinearFieldAtTheIntegrationPointsGivesItsExactNodeValues) {
    struct Case {
        const char* name;
        ResultElement element;
    };
    // Corners fill the first four node slots and mid-sides the last four; a triangle leaves the
    // fourth at 0. The last number of each element is its count of integration points.
    const Case cases[] = {
        {"four corners, four points", {1, {1, 2, 3, 4, 0, 0, 0, 0}, 0, 0, 1, 4}},
        {"four corners, nine points", {1, {1, 2, 3, 4, 0, 0, 0, 0}, 0, 0, 1, 9}},
        {"eight nodes, nine points", {1, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 1, 9}},
        {"eight nodes, four points", {1, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 1, 4}},
        {"triangle, three points", {1, {9, 11, 10, 0, 0, 0, 0, 0}, 0, 0, 1, 3}},
        {"triangle with a mid-side, three points", {1, {9, 11, 10, 0, 12, 0, 0, 0}, 0, 0, 1, 3}},
    };
    const std::vector<ResultNode> nodes = Nodes();
    for (const Case& c : cases) {
        // A fresh averager for each case, since contributions add up and those of an earlier
        // element would enter the mean.
        NodeValueAverager averager;
        ASSERT_TRUE(averager.Start(nodes.size(), 1));
        averager.AddElement(c.element, nodes, LinearFieldAtPoints(c.element, nodes));
        for (const std::int32_t n : c.element.nodes) {
            if (n == 0) continue;
            float mean = 0;
            ASSERT_TRUE(averager.Mean(n - 1, 0, mean)) << c.name;
            EXPECT_NEAR(mean, Linear(nodes[n - 1].x, nodes[n - 1].y), 2e-5f) << c.name << " node " << n;
        }
        float unused = 0;
        EXPECT_FALSE(averager.Mean(12, 0, unused)) << c.name;  // node 13 belongs to no element
    }
}

// With one point an element gives the same value to all its corners. Node 1 belongs to both
// elements and gets (2 + 5) / 2 = 3.5; node 2 belongs only to the left one and keeps 2.
TEST(NodeValueAveraging, SharedNodeTakesTheMeanOfItsElements) {
    std::vector<ResultNode> nodes = Nodes();
    const ResultElement left{1, {1, 2, 3, 4, 0, 0, 0, 0}, 0, 0, 1, 1};
    const ResultElement right{2, {9, 1, 4, 0, 0, 0, 0, 0}, 0, 0, 1, 1};
    ElementPointValues a, b;
    a.pointCount = b.pointCount = 1;
    a.values[0][0] = 2.0f;
    b.values[0][0] = 5.0f;
    NodeValueAverager averager;
    ASSERT_TRUE(averager.Start(nodes.size(), 1));
    averager.AddElement(left, nodes, a);
    averager.AddElement(right, nodes, b);
    float mean = 0;
    ASSERT_TRUE(averager.Mean(0, 0, mean));
    EXPECT_FLOAT_EQ(mean, 3.5f);
    ASSERT_TRUE(averager.Mean(1, 0, mean));
    EXPECT_FLOAT_EQ(mean, 2.0f);
}

TEST(NodeValueAveraging, LogarithmThatCouldNotBeTakenTakesTheMeanOfTheOtherPoints) {
    EXPECT_FLOAT_EQ(LogOrMarker(1e-5f), -5.0f);
    EXPECT_EQ(LogOrMarker(0.0f), kLogMarker);
    EXPECT_EQ(LogOrMarker(-2.0f), kLogMarker);
    // Markers are left out of the mean and then replaced by it: (-4 - 6) / 2 = -5. Averaging them
    // in would distort the result.
    float some[4] = {-4.0f, kLogMarker, -6.0f, kLogMarker};
    ReplaceLogMarkers(some, 4);
    EXPECT_FLOAT_EQ(some[1], -5.0f);
    EXPECT_FLOAT_EQ(some[3], -5.0f);
    // With no valid point there is nothing to average, so the markers stay and can still be
    // recognised later.
    float all[3] = {kLogMarker, kLogMarker, kLogMarker};
    ReplaceLogMarkers(all, 3);
    EXPECT_EQ(all[0], kLogMarker);
}

// Valid numbers run from 1 to the node count, and 0 is accepted as an unused slot. With three
// nodes, 4 and -2 are refused.
TEST(NodeValueAveraging, ElementNodeNumbersMustNameNodesOfTheTable) {
    EXPECT_TRUE(ElementNodesInTable(ResultElement{1, {1, 2, 3, 0, 0, 0, 0, 0}}, 3));
    EXPECT_FALSE(ElementNodesInTable(ResultElement{1, {1, 2, 4, 0, 0, 0, 0, 0}}, 3));
    EXPECT_FALSE(ElementNodesInTable(ResultElement{1, {1, -2, 3, 0, 0, 0, 0, 0}}, 3));
}

// Rows as (element, point) pairs; each group must name an element of the table and hold its points.
struct GroupCase {
    const char* name;
    std::vector<std::pair<int, int>> rows;
    int result;
    // Zero-based indices into the element table, in the order the groups were handed over; element
    // 3 is slot 2.
    std::vector<int> slotsTaken;
};

TEST(ElementPointGroups, GroupsAreTakenOnlyWhenTheyFitTheElementTable) {
    // Element 1 has 4 points, element 2 is a free slot, element 3 has 1 point.
    std::vector<ResultElement> elements(3);
    elements[0] = {1, {1, 2, 3, 4}, 0, 0, 1, 4};
    elements[2] = {3, {1, 2, 3, 0}, 0, 0, 1, 1};
    // A group ends when the element number changes or the rows run out, and its row count must
    // equal the element's points. In "too few points" element 1 has two rows of four, so nothing
    // is taken, not even the complete group of element 3 after it.
    const GroupCase cases[] = {
        {"whole file", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {3, 1}}, 1, {0, 2}},
        {"empty file", {}, 1, {}},
        {"negative element", {{-1, 1}}, 0, {}},
        {"element zero", {{0, 1}}, 0, {}},
        {"element past the table", {{4, 1}}, 0, {}},
        {"free slot", {{2, 1}}, 0, {}},
        {"too few points", {{1, 1}, {1, 2}, {3, 1}}, 0, {}},
        {"a repeated row joins its element's group", {{3, 1}, {3, 1}}, 0, {}},
    };
    for (const GroupCase& c : cases) {
        std::size_t next = 0;
        std::vector<int> taken;
        const int result = ReadElementPointGroups(
            elements, 1,
            [&](PointRow& row) {
                // Returning 0 reports the end of the rows, 1 a row delivered.
                if (next == c.rows.size()) return 0;
                row.element = c.rows[next].first;
                row.point = c.rows[next].second;
                // The increment moves on to the next row, so it must come after element and point
                // have been read.
                row.values[0] = static_cast<float>(next++);
                return 1;
            },
            [&](std::size_t slot, const ElementPointValues&) {
                taken.push_back(static_cast<int>(slot));
                return true;
            });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(taken, c.slotsTaken) << c.name;
    }
}

TEST(FieldNodeValues, OnlyNodesOfContouredElementsTakeTheQuantity) {
    std::vector<ResultNode> nodes = Nodes();
    std::vector<ResultNodeValues> values(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].primaryValue = static_cast<float>(i + 1);
        // A value no quantity here produces, so a node that was passed over can be told from one
        // that was written.
        nodes[i].displayValue = -99.0f;
        // Powers of ten make the logarithm equal to the index: index 11 holds 1e11 and shows 11.
        // Index 0 holds 0 to reach the marker.
        values[i].values[3] = i == 0 ? 0.0f : std::pow(10.0f, static_cast<float>(i));
    }
    std::vector<ResultMaterial> materials(3);
    materials[0].model = 1;
    materials[1].model = 0;  // no model: not contoured
    materials[2].model = 1;
    materials[2].hidden = 1;
    std::vector<ResultElement> elements = {
        {1, {1, 2, 3, 0}, 0, 0, 1, 1},        {2, {4, 5, 6, 0}, 0, 0, 2, 1},
        {3, {7, 8, 9, 0}, 0, 0, 3, 1},        {4, {10, 11, 12, 0}, 0, 0, 0, 1},  // no material
        {5, {2, 3, 12, 0}, 0, 0, 1, 1, 1, 0},                                    // infinite
    };
    float min = 0, max = 0;
    // Index -1 selects the primary value. Only element 1 qualifies, so the range comes from nodes
    // 1 to 3 alone.
    ASSERT_EQ(ComputeFieldNodeValues(nodes, values, elements, materials, false, {-1, false}, min, max), 1);
    EXPECT_EQ(min, 1.0f);
    EXPECT_EQ(max, 3.0f);
    EXPECT_EQ(nodes[3].displayValue, -99.0f);
    EXPECT_EQ(nodes[11].displayValue, -99.0f);
    // With infinite elements included, element 5 brings in node 12, which the call before left
    // untouched.
    ASSERT_EQ(ComputeFieldNodeValues(nodes, values, elements, materials, true, {3, true}, min, max), 1);
    EXPECT_EQ(nodes[0].displayValue, kLogMarker);  // a value of 0 has no logarithm
    EXPECT_FLOAT_EQ(nodes[11].displayValue, 11.0f);
    EXPECT_FLOAT_EQ(max, 11.0f);
    materials[0].hidden = 1;
    // Hiding material 1 leaves no element to contour. The call returns 0 and must not overwrite
    // the caller's range, which the 7 makes visible.
    min = max = 7;
    EXPECT_EQ(ComputeFieldNodeValues(nodes, values, elements, materials, false, {-1, false}, min, max), 0);
    EXPECT_EQ(min, 7.0f);
}

TEST(GaussPointBlock, BlockOfOneHundredAndFiftyElementsAboutTheOneAskedFor) {
    struct Case {
        int element, count, first, last;
    };
    // The block starts 75 below the element asked for and is shifted to stay within the table: 500
    // gives 425 to 574, 10 would start at -65 and gives 0 to 149. A table of 40 is taken whole.
    const Case cases[] = {
        {10, 1000, 0, 149}, {990, 1000, 850, 999}, {500, 1000, 425, 574}, {30, 40, 0, 39}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        int first = -1, last = -1;
        ChooseGaussPointBlock(c.element, c.count, first, last);
        EXPECT_EQ(first, c.first) << c.element << " of " << c.count;
        EXPECT_EQ(last, c.last) << c.element << " of " << c.count;
    }
    GaussPointBlock block;
    ASSERT_TRUE(block.Allocate(850, 999, 11));
    // Elements are addressed by their own index, not by their offset in the block; 999 and 10 are
    // the last of the ranges allocated.
    block.At(999, 10, 8) = 5.0f;
    EXPECT_TRUE(block.Holds(850));
    EXPECT_FALSE(block.Holds(849));
    EXPECT_EQ(block.At(999, 10, 8), 5.0f);
    // Cells not yet written read as zero.
    EXPECT_EQ(block.At(850, 0, 0), 0.0f);
}

}  // namespace
