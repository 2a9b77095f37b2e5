#include "contourcore/edgelist/result_edge_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace vh::contourcore;

namespace {

ResultElement Element(int number, std::initializer_list<std::int32_t> nodes) {
    ResultElement e;
    e.number = number;
    int k = 0;
    for (std::int32_t n : nodes) e.nodes[k++] = n;
    return e;
}

EdgeRecord Edge(int node1, int node2, int element1, int element2) {
    EdgeRecord e;
    e.node1 = node1;
    e.node2 = node2;
    e.element1 = element1;
    e.element2 = element2;
    return e;
}

std::string Show(const EdgeRecord& e) {
    return "(" + std::to_string(e.node1) + "-" + std::to_string(e.node2) + ": " + std::to_string(e.element1) +
           ", " + std::to_string(e.element2) + ")";
}

std::string Show(const std::vector<EdgeRecord>& edges) {
    std::string text;
    for (const EdgeRecord& e : edges) text += Show(e) + " ";
    return text;
}

// A 3 x 3 grid of corner nodes 1-9 (row by row from the lower left) cut into quadrilaterals and triangles,
// the upper left quadrilateral with mid-side nodes 10 and 11 on its two outer sides; node slot 12 is free.
//   7 - 8 - 9
//   | 4 | 6/5
//   4 - 5 - 6
//   | 1 |3/2
//   1 - 2 - 3
class MixedMesh : public ::testing::Test {
  protected:
    void SetUp() override {
        nodes.resize(12);
        for (int n = 1; n <= 11; ++n) nodes[n - 1].number = n;
    }

    std::vector<ResultNode> nodes;
    std::vector<ResultElement> elements = {Element(1, {1, 2, 5, 4}), Element(2, {2, 3, 6}),
                                           Element(3, {2, 6, 5}),    Element(4, {4, 5, 8, 7, 0, 0, 10, 11}),
                                           Element(5, {5, 6, 9}),    Element(6, {5, 9, 8})};
    // Every side once, sorted: interior sides with both elements, the smaller first; outer sides with one.
    std::vector<EdgeRecord> expected = {
        Edge(1, 2, 1, 0), Edge(1, 4, 1, 0), Edge(2, 3, 2, 0), Edge(2, 5, 1, 3), Edge(2, 6, 2, 3),
        Edge(3, 6, 2, 0), Edge(4, 5, 1, 4), Edge(4, 7, 4, 0), Edge(5, 6, 3, 5), Edge(5, 8, 4, 6),
        Edge(5, 9, 5, 6), Edge(6, 9, 5, 0), Edge(7, 8, 4, 0), Edge(8, 9, 6, 0)};
};

TEST_F(MixedMesh, EveryInteriorSideOnceWithBothElementsAndEveryOuterSideWithOne) {
    struct Case {
        const char* name;
        bool append;
        bool reversed;
        bool inTwoParts;  // the second half added to the list the first half built
    };
    for (const Case& c : {Case{"inserted in slot order", false, false, false},
                          Case{"appended, then sorted and merged", true, false, false},
                          Case{"inserted from the last element", false, true, false},
                          Case{"appended from the last element", true, true, false},
                          Case{"inserted in two calls", false, false, true},
                          Case{"appended in two calls", true, true, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<ResultElement> order = elements;
        if (c.reversed) std::reverse(order.begin(), order.end());
        std::vector<EdgeRecord> edges = {Edge(40, 41, 1, 2)};  // a list of an earlier problem
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        options.append = c.append;
        if (c.inTwoParts) {
            ASSERT_EQ(BuildResultEdgeList(edges, nodes, elements, options, order.data(), 3), 0);
            options.rebuild = false;
            ASSERT_EQ(BuildResultEdgeList(edges, nodes, elements, options, order.data() + 3, 3), 0);
        } else if (c.reversed) {
            ASSERT_EQ(BuildResultEdgeList(edges, nodes, elements, options, order.data(), 6), 0);
        } else {
            ASSERT_EQ(BuildResultEdgeList(edges, nodes, elements, options), 0);
        }
        EXPECT_EQ(edges, expected) << Show(edges);

        for (const EdgeRecord& e : expected) {
            int position = -1;
            ASSERT_EQ(FindEdgeByNodes(e.node2, e.node1, edges, position), 1) << Show(e);
            EXPECT_EQ(edges[position], e);
        }
        int position = -1;
        EXPECT_EQ(FindEdgeByNodes(1, 5, edges, position), 0) << "a diagonal is no side";
        EXPECT_EQ(position, 2);
    }
}

TEST_F(MixedMesh, ASideMetByAThirdElementIsReportedAndKeepsTheSmallestAndTheNewest) {
    // An overlapping triangle on the sides 1-2 and 2-5, which already have one and two elements.
    elements.push_back(Element(7, {1, 2, 5}));
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "appended" : "inserted");
        std::vector<EdgeRecord> edges;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        options.append = append;
        EXPECT_EQ(BuildResultEdgeList(edges, nodes, elements, options), 1);
        int position = -1;
        ASSERT_EQ(FindEdgeByNodes(2, 5, edges, position), 1);
        EXPECT_EQ(edges[position], Edge(2, 5, 1, 7));
        ASSERT_EQ(FindEdgeByNodes(1, 2, edges, position), 1);
        EXPECT_EQ(edges[position], Edge(1, 2, 1, 7));
        ASSERT_EQ(FindEdgeByNodes(1, 5, edges, position), 1);
        EXPECT_EQ(edges[position], Edge(1, 5, 7, 0));
    }
    // The same element given twice meets its own sides again: no fault, no side with itself on both hands.
    std::vector<ResultElement> twice = {elements[0], elements[0]};
    std::vector<EdgeRecord> edges;
    EXPECT_EQ(BuildResultEdgeList(edges, nodes, elements, {}, twice.data(), 2), 0);
    EXPECT_EQ(edges, (std::vector<EdgeRecord>{Edge(1, 2, 1, 0), Edge(1, 4, 1, 0), Edge(2, 5, 1, 0),
                                              Edge(4, 5, 1, 0)}));
}

TEST_F(MixedMesh, EdgeBoundariesMoveFromTypeThreeNodesOntoNewSidesOutsidePlanView) {
    auto boundary = [&](int n, float value, int function, int modifier) {
        ResultNode& node = nodes[n - 1];
        node.boundaryType = 3;
        node.boundaryValue = value;
        node.boundaryFunction = static_cast<std::uint8_t>(function);
        node.modifierFunction = static_cast<std::uint8_t>(modifier);
    };
    // Side 1-2 without a mid-side node: the mean value and the first end node's functions. Side 8-7 with
    // its mid-side node 10: that node's boundary. Side 7-4 has only one end node of type 3.
    boundary(1, 2.0f, 5, 6);
    boundary(2, 4.0f, 7, 8);
    boundary(7, 1.0f, 1, 1);
    boundary(8, 3.0f, 2, 2);
    boundary(10, 9.0f, 3, 4);
    const std::vector<ResultNode> before = nodes;

    struct Case {
        const char* name;
        bool takeBoundaries;
        bool planView;
        bool moved;
    };
    for (const Case& c : {Case{"taken", true, false, true}, Case{"plan view", true, true, false},
                          Case{"not asked", false, false, false}}) {
        SCOPED_TRACE(c.name);
        nodes = before;
        std::vector<EdgeRecord> edges;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        options.takeBoundaries = c.takeBoundaries;
        options.planView = c.planView;
        ASSERT_EQ(BuildResultEdgeList(edges, nodes, elements, options), 0);
        ASSERT_EQ(edges.size(), expected.size());
        for (const EdgeRecord& e : edges) {
            const bool first = e.node1 == 1 && e.node2 == 2;
            const bool second = e.node1 == 7 && e.node2 == 8;
            SCOPED_TRACE(Show(e));
            EXPECT_EQ(e.hasBoundary, c.moved && (first || second) ? 1 : 0);
            if (c.moved && first) {
                EXPECT_EQ(e.value, 3.0f);
                EXPECT_EQ(e.boundaryFunction, 5);
                EXPECT_EQ(e.modifierFunction, 6);
            } else if (c.moved && second) {
                EXPECT_EQ(e.value, 9.0f);
                EXPECT_EQ(e.boundaryFunction, 3);
                EXPECT_EQ(e.modifierFunction, 4);
            } else {
                EXPECT_EQ(e.value, 0.0f);
                EXPECT_EQ(e.boundaryFunction, 0);
                EXPECT_EQ(e.modifierFunction, 0);
            }
        }
        for (int n : {1, 2, 7, 8, 10}) {
            const ResultNode& node = nodes[n - 1];
            SCOPED_TRACE(n);
            EXPECT_EQ(node.boundaryType, 3);
            EXPECT_EQ(node.boundaryValue, c.moved ? 0.0f : before[n - 1].boundaryValue);
            EXPECT_EQ(node.boundaryFunction, c.moved ? 0 : before[n - 1].boundaryFunction);
            EXPECT_EQ(node.modifierFunction, c.moved ? 0 : before[n - 1].modifierFunction);
        }
    }
}

TEST_F(MixedMesh, AnElementNamingANodeOrSlotOutsideTheTablesIsLeftOut) {
    // Nodes 8 and 9 carry edge boundaries, so the damaged element's nodes would also be read.
    for (int n : {8, 9}) {
        nodes[n - 1].boundaryType = 3;
        nodes[n - 1].boundaryValue = 1.0f;
    }
    // Element 6 damaged in each way a file can: its sides stay out, the others are all there.
    struct Case {
        const char* name;
        std::function<void(ResultElement&)> damage;
    };
    const Case cases[] = {
        {"corner beyond the node table", [](ResultElement& e) { e.nodes[2] = 13; }},
        {"corner at the largest number", [](ResultElement& e) { e.nodes[2] = INT_MAX; }},
        {"negative corner", [](ResultElement& e) { e.nodes[1] = -9; }},
        {"corner naming a free node slot", [](ResultElement& e) { e.nodes[0] = 12; }},
        {"mid-side node beyond the node table", [](ResultElement& e) { e.nodes[5] = 1000; }},
        {"negative mid-side node", [](ResultElement& e) { e.nodes[7] = INT_MIN; }},
        {"element number beyond the element table", [](ResultElement& e) { e.number = 60; }},
        {"negative element number", [](ResultElement& e) { e.number = -6; }},
    };
    std::vector<EdgeRecord> withoutSix = {
        Edge(1, 2, 1, 0), Edge(1, 4, 1, 0), Edge(2, 3, 2, 0), Edge(2, 5, 1, 3), Edge(2, 6, 2, 3),
        Edge(3, 6, 2, 0), Edge(4, 5, 1, 4), Edge(4, 7, 4, 0), Edge(5, 6, 3, 5), Edge(5, 8, 4, 0),
        Edge(5, 9, 5, 0), Edge(6, 9, 5, 0), Edge(7, 8, 4, 0)};
    const std::vector<ResultNode> before = nodes;
    for (const Case& c : cases) {
        for (bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (append ? ", appended" : ", inserted"));
            nodes = before;
            std::vector<ResultElement> damaged = elements;
            c.damage(damaged[5]);
            std::vector<EdgeRecord> edges;
            ResultEdgeBuildOptions options;
            options.rebuild = true;
            options.takeBoundaries = true;
            options.append = append;
            ASSERT_EQ(BuildResultEdgeList(edges, nodes, damaged, options), 0);
            std::vector<EdgeRecord> plain = edges;
            for (EdgeRecord& e : plain) e.value = 0.0f, e.hasBoundary = 0;
            EXPECT_EQ(plain, withoutSix) << Show(edges);
        }
    }
}

}  // namespace

// A list made at once is sorted at the end, by other means for a node that many sides start from and for
// node numbers far past the list's size: it is the list made by inserting each side in its place.
TEST(ResultEdgeList, AppendedListsEqualInsertedOnesForAFanAndFarNodeNumbers) {
    struct Case {
        const char* name;
        int nodeCount;
        std::vector<ResultElement> elements;
    };
    std::vector<ResultElement> fan;
    // Forty triangles round node 1, numbered against the ring, so that the sides from node 1 come unsorted.
    for (int k = 0; k < 40; ++k) fan.push_back(Element(k + 1, {1, 42 - k, k == 0 ? 2 : 43 - k}));
    const Case cases[] = {
        {"a fan of forty triangles", 42, fan},
        {"nodes numbered far past the sides",
         5002,
         {Element(1, {5000, 5001, 5002}), Element(2, {5001, 3, 5002}), Element(3, {1, 2, 3})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ResultNode> nodes(static_cast<std::size_t>(c.nodeCount));
        for (int n = 1; n <= c.nodeCount; ++n) nodes[n - 1].number = n;
        std::vector<EdgeRecord> inserted, appended;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        ASSERT_EQ(BuildResultEdgeList(inserted, nodes, c.elements, options), 0);
        options.append = true;
        ASSERT_EQ(BuildResultEdgeList(appended, nodes, c.elements, options), 0);
        EXPECT_EQ(appended, inserted) << Show(appended) << "\n" << Show(inserted);
        EXPECT_TRUE(
            std::is_sorted(appended.begin(), appended.end(), [](const EdgeRecord& a, const EdgeRecord& b) {
                return a.node1 != b.node1 ? a.node1 < b.node1 : a.node2 < b.node2;
            }));
    }
}
