/*
 * Checks the list of element sides, g_edges, against sides worked out independently from the
 * element table. The fixture starts a new problem and installs a product whose flux rules the
 * tests control; helpers then fill g_nodes and g_elements, and the tests build, shrink, renumber,
 * merge and rebuild the list. A record holds its two nodes in ascending order and up to two
 * elements, and a sorted list runs by node pair. After node numbers change, NormalizeEdgeOrder has
 * to run before SortEdgeList. All tables are global, so a test that needs a second mesh calls
 * NewProblem again.
 */
#include "definecore/edgelist/edge_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_field_rules.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/product/product_traits.h"
#include "testsupport/failing_allocation.h"
#include "testsupport/recorded_messages.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

// A scalar-field product (unit fluxes of kinds 3 and 5) whose plan-view answer the test chooses and which
// counts the reconciliations asked of it.
class TestProduct : public MeshDefineTraits {
  public:
    // Hands out the member itself, so a test may also call product.rules directly and work with
    // the same rules as the edge list.
    const MeshFieldRules& FieldRules() const override { return rules; }
    // Counts the call and reports success. Tests read the count to see whether the removal of a
    // side with a boundary was noticed.
    int EdgeBoundariesRemoved() override {
        ++reconciliations;
        return 1;
    }
    bool planView = false;
    int reconciliations = 0;
    // The plan-view lambda reads the flag at each call, so a test can switch planView after the
    // product is installed. It captures this, so a copied TestProduct would still read the flag of
    // the object it was copied from.
    ScalarFieldRules rules{
        {[](int kind) { return kind == 3 || kind == 5; }, [this] { return planView; }, true}};
};

class EdgeList : public ::testing::Test {
  protected:
    // The product is installed before the problem is made, so NewProblem already runs under the
    // test's traits.
    void SetUp() override {
        SetProductTraits(&product);
        ASSERT_EQ(NewProblem(1, 0), 1);
    }
    // The product is a member of the fixture, and TearDown runs before the fixture is destroyed.
    // Clearing the traits here keeps a pointer to a dead object from staying installed.
    void TearDown() override { SetProductTraits(nullptr); }

    // Returns the number of the new node; numbering starts at 1 in a new problem. Kind and
    // functions are narrowed to 8 bits, so they must lie within 0 to 255.
    static int AddNode(int kind = 0, float value = 0.0f, int function = 0, int modifier = 0) {
        NodeRecord node;
        auto& fields = ScalarFields(node);
        fields.boundaryType = static_cast<std::uint8_t>(kind);
        fields.boundaryValue = value;
        fields.boundaryFunction = static_cast<std::uint8_t>(function);
        fields.modifierFunction = static_cast<std::uint8_t>(modifier);
        return g_nodes.Append(node);
    }
    // Fills up to a total, not by a number: with two nodes present, AddNodes(6) adds four.
    static void AddNodes(int count) {
        while (g_nodes.Count() < count) AddNode();
    }
    // Takes corners in order around the element and returns its number. Entries not given stay 0,
    // so three nodes make a triangle. The list must not be longer than the record's node array, as
    // the copy has no bound of its own.
    static int AddElement(std::vector<int> nodes) {
        ElementRecord element;
        std::copy(nodes.begin(), nodes.end(), element.nodes);
        return g_elements.Append(element);
    }

    TestProduct product;
};

using SideMap = std::map<std::pair<int, int>, std::vector<int>>;

// Every side of every element in use, found without the edge list's code.
SideMap BruteForceSides() {
    SideMap sides;
    for (const ElementRecord& e : g_elements.Slots()) {
        // A slot with number 0 is free; its old node numbers may still be there and must not
        // count.
        if (e.number == 0) continue;
        // A zero fourth corner marks a triangle. Mid-side nodes start at index 4 and are not
        // looked at.
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        for (int k = 0; k < corners; ++k) {
            // The remainder closes the ring: {1, 2, 5, 4} gives 1-2, 2-5, 5-4 and 4-1, stored as
            // 1-2, 2-5, 4-5 and 1-4, so neighbours that run along a side in opposite directions
            // meet under one key.
            const int a = e.nodes[k], b = e.nodes[(k + 1) % corners];
            sides[{std::min(a, b), std::max(a, b)}].push_back(e.number);
        }
    }
    // Edge records hold the lower element number first, so the expected numbers are put in that
    // order too.
    for (auto& [pair, elements] : sides) std::sort(elements.begin(), elements.end());
    return sides;
}

// The map iterates by ascending node pair, the order of a sorted edge list, so comparing position
// by position checks the order as well as the content. A failed ASSERT leaves only this helper;
// the calling test goes on.
void ExpectListMatches(const SideMap& expected) {
    // Equal sizes are required before the loop, which advances the map iterator in step with the
    // list and would otherwise run past its end.
    ASSERT_EQ(g_edges.size(), expected.size());
    auto it = expected.begin();
    for (std::size_t i = 0; i < g_edges.size(); ++i, ++it) {
        const EdgeRecord& edge = g_edges[i];
        EXPECT_EQ(std::make_pair(edge.node1, edge.node2), it->first) << "position " << i;
        // A record has room for two elements, so a mesh with three on one side cannot be compared
        // this way.
        ASSERT_LE(it->second.size(), 2u);
        EXPECT_EQ(edge.element1, it->second[0]) << "position " << i;
        // A side on the outer border has no second element, which the record shows as 0.
        EXPECT_EQ(edge.element2, it->second.size() == 2 ? it->second[1] : 0) << "position " << i;
    }
}

// A rows x columns grid of cells on corner nodes 1..(rows+1)(columns+1); each cell a quadrilateral or two
// triangles, with or without mid-side nodes numbered after the corners.
void MakeRandomMesh(std::mt19937& random, int rows, int columns, bool midSideNodes) {
    // Corners are numbered row by row from 1. With 3 rows and 2 columns there are 4 x 3 = 12
    // corners, and corner(1, 0) is 1 * 3 + 0 + 1 = 4.
    const int cornerCount = (rows + 1) * (columns + 1);
    for (int i = 0; i < cornerCount; ++i) {
        NodeRecord node;
        node.x = static_cast<float>(i % (columns + 1));
        node.y = static_cast<float>(i / (columns + 1));
        g_nodes.Append(node);
    }
    auto corner = [&](int r, int c) { return r * (columns + 1) + c + 1; };
    // Each call appends a fresh node, so neighbouring elements do not share mid-side nodes. A
    // shared side can therefore be recognised by its corners alone.
    auto midSide = [&]() { return midSideNodes ? g_nodes.Append(NodeRecord{}) : 0; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = corner(r, c), b = corner(r, c + 1), d = corner(r + 1, c + 1), e = corner(r + 1, c);
            // About one cell in three is cut along the diagonal a-d, which then becomes a side
            // shared by its two triangles.
            if (random() % 3 == 0) {
                ElementRecord first, second;
                // The fourth corner stays 0 for a triangle, and its three mid-side nodes still
                // begin at index 4.
                const std::int32_t t1[] = {a, b, d, 0, midSide(), midSide(), midSide(), 0};
                const std::int32_t t2[] = {a, d, e, 0, midSide(), midSide(), midSide(), 0};
                std::copy(t1, t1 + 8, first.nodes);
                std::copy(t2, t2 + 8, second.nodes);
                g_elements.Append(first);
                g_elements.Append(second);
            } else {
                ElementRecord quad;
                // a, b, d, e goes around the cell; listing the corners row by row would make two
                // diagonals into sides.
                const std::int32_t q[] = {a, b, d, e, midSide(), midSide(), midSide(), midSide()};
                std::copy(q, q + 8, quad.nodes);
                g_elements.Append(quad);
            }
        }
    }
}

TEST_F(EdgeList, MatchesTheSidesOfRandomMeshesThroughBuildRemovalAndRenumbering) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Empties the tables left by the previous seed, so node and element numbers start at 1
        // again.
        ASSERT_EQ(NewProblem(1, 0), 1);
        std::mt19937 random(seed);
        // The seed varies the shape as well as the cells: 3 to 6 rows, 2 to 6 columns, and
        // mid-side nodes for even seeds. Seed 5 gives 4 rows and 2 columns without them.
        MakeRandomMesh(random, 3 + seed % 4, 2 + seed % 5, seed % 2 == 0);

        // Element by element, as the element tools extend it, gives the same list as one build.
        for (const ElementRecord& e : g_elements.Slots()) ASSERT_EQ(BuildEdgeList(false, false, &e, 1), 0);
        ExpectListMatches(BruteForceSides());
        // A null element pointer stands for the whole element table. Sides that already list their
        // elements must not be entered twice.
        ASSERT_EQ(BuildEdgeList(false, false, nullptr, 0), 0) << "building again changes nothing";
        ExpectListMatches(BruteForceSides());

        // Deleting some elements, as Modify Objects does: sides first, then the slot.
        for (int n = 1; n <= g_elements.Count(); ++n) {
            if (random() % 4 != 0) continue;
            // RemoveEdgesOfElement takes an index from 0, while Slot takes the element number from
            // 1.
            ASSERT_EQ(RemoveEdgesOfElement(n - 1), 1);
            g_elements.Slot(n).number = 0;
        }
        ExpectListMatches(BruteForceSides());

        // Renumbering nodes and elements, then normalising and sorting, as Verify and Sort does.
        std::vector<int> nodeMap(g_nodes.Count() + 1);
        // Index 0 is left out of numbering and shuffling, because 0 means "no node" and has to
        // stay 0.
        std::iota(nodeMap.begin() + 1, nodeMap.end(), 1);
        std::shuffle(nodeMap.begin() + 1, nodeMap.end(), random);
        std::vector<int> elementMap(g_elements.Count() + 1);
        std::iota(elementMap.begin() + 1, elementMap.end(), 1);
        std::shuffle(elementMap.begin() + 1, elementMap.end(), random);
        std::vector<ElementRecord> renumbered(g_elements.Count());
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number == 0) continue;
            ElementRecord moved = e;
            // Element n must lie in slot n, so the moved record is stored at its new number less
            // one. Slots to which no element moves keep an empty record.
            moved.number = elementMap[e.number];
            for (std::int32_t& node : moved.nodes) node = node ? nodeMap[node] : 0;
            renumbered[moved.number - 1] = moved;
        }
        g_elements.Slots() = renumbered;
        // The records get the same new numbers as the mesh, which upsets both the order within a
        // pair and the order of the list: a side 3-7 may turn into 9-2.
        for (EdgeRecord& edge : g_edges) {
            edge.node1 = nodeMap[edge.node1];
            edge.node2 = nodeMap[edge.node2];
            edge.element1 = elementMap[edge.element1];
            edge.element2 = edge.element2 ? elementMap[edge.element2] : 0;
        }
        // The order within each pair is restored first, as sorting compares node1 and then node2;
        // 9-2 and 2-9 would otherwise land far apart.
        ASSERT_EQ(NormalizeEdgeOrder(), 1);
        // The result 0 says that no element had to be removed.
        ASSERT_EQ(SortEdgeList(), 0);
        ExpectListMatches(BruteForceSides());

        // A rebuild from the element table agrees as well.
        ASSERT_EQ(RebuildEdgeListKeepingBoundaries(), 0);
        ExpectListMatches(BruteForceSides());
    }
}

TEST_F(EdgeList, MergingDuplicatedNodesJoinsTheirSides) {
    for (unsigned seed = 20; seed < 26; ++seed) {
        ASSERT_EQ(NewProblem(1, 0), 1);
        std::mt19937 random(seed);
        MakeRandomMesh(random, 4, 4, seed % 2 == 1);
        // Every element gets its own copies of its corners, as separately meshed regions do.
        std::vector<int> original(1, 0);
        // Indexed by node number, original gives the node that a number stands for; at first each
        // stands for itself.
        for (int n = 1; n <= g_nodes.Count(); ++n) original.push_back(n);
        for (ElementRecord& e : g_elements.Slots()) {
            // Stops at the zero fourth corner, so a triangle stays a triangle.
            for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
                const int copy = g_nodes.Append(NodeRecord{});
                // One value is pushed for each node appended, so original[copy] is the entry just
                // added. Without this step-by-step match the later redirection would go to wrong
                // nodes.
                original.push_back(original[e.nodes[k]]);
                e.nodes[k] = copy;
            }
        }
        ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
        // With no shared corners no side is shared, so a quadrilateral adds four records and a
        // triangle three. If 5 of the 16 cells are split, 21 elements of which 10 are triangles
        // give 84 - 10 = 74.
        ASSERT_EQ(g_edges.size(), 4u * g_elements.Count() -
                                      std::count_if(g_elements.Slots().begin(), g_elements.Slots().end(),
                                                    [](auto& e) { return e.nodes[3] == 0; }));
        // The duplicate-node merge redirects element and edge references to the kept node.
        for (ElementRecord& e : g_elements.Slots()) {
            for (int k = 0; k < 4; ++k) e.nodes[k] = e.nodes[k] ? original[e.nodes[k]] : 0;
        }
        for (EdgeRecord& edge : g_edges) {
            edge.node1 = original[edge.node1];
            edge.node2 = original[edge.node2];
        }
        // After the redirection an inner side is held by two records with one element each,
        // possibly with opposite node order. Normalising makes the pairs equal, and sorting then
        // joins them into one record.
        ASSERT_EQ(NormalizeEdgeOrder(), 1);
        ASSERT_EQ(SortEdgeList(), 0) << "no element is removed";
        ExpectListMatches(BruteForceSides());
    }
}

TEST_F(EdgeList, SingleElementsAndSharedSides) {
    AddNodes(6);
    AddElement({1, 2, 5, 4});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    EXPECT_EQ(g_edges.size(), 4u);
    AddElement({2, 3, 6, 5});
    // Passes only element 2, which shares side 2-5 with element 1: 4 + 4 - 1 = 7 records.
    ASSERT_EQ(BuildEdgeList(false, false, &g_elements.Slot(2), 1), 0);
    ASSERT_EQ(g_edges.size(), 7u);
    int position = -1;
    // The pair is given in descending order on purpose; the search accepts either order.
    ASSERT_EQ(FindEdgeByNodes(5, 2, g_edges.data(), 7, position), 1);
    EXPECT_EQ(g_edges[position].element1, 1);
    EXPECT_EQ(g_edges[position].element2, 2);

    AddElement({2, 5, 3});  // a triangle over both existing elements' sides
    // Side 2-5 already has elements 1 and 2, so the triangle is a third and the result is 1
    // instead of 0. The build still carries on with its other sides.
    EXPECT_EQ(BuildEdgeList(false, false, &g_elements.Slot(3), 1), 1);
    EXPECT_EQ(g_edges.size(), 8u) << "sides 2-5 and 2-3 exist; 3-5 is new";

    ASSERT_EQ(NewProblem(1, 0), 1);
    AddNodes(3);
    AddElement({1, 2, 3});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    ASSERT_EQ(g_edges.size(), 3u);
    // Sorted by pair the sides are 1-2, 1-3 and 2-3, so the closing side 3-1 stands in the middle.
    EXPECT_EQ(std::make_pair(g_edges[1].node1, g_edges[1].node2), std::make_pair(1, 3));
    ASSERT_EQ(RemoveEdgesOfElement(0), 1);
    EXPECT_TRUE(g_edges.empty());
}

TEST_F(EdgeList, RemovingOneOfTwoElementsLeavesTheOtherFirst) {
    AddNodes(6);
    AddElement({1, 2, 5, 4});
    AddElement({2, 3, 6, 5});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    // Of the seven sides, three belong to element 1 alone and go. Side 2-5 stays, and element 2
    // moves up into the first place so that a lone element is never held as the second.
    ASSERT_EQ(RemoveEdgesOfElement(0), 1);
    ASSERT_EQ(g_edges.size(), 4u);
    int position = -1;
    ASSERT_EQ(FindEdgeByNodes(2, 5, g_edges.data(), 4, position), 1);
    EXPECT_EQ(g_edges[position].element1, 2);
    EXPECT_EQ(g_edges[position].element2, 0);
}

TEST_F(EdgeList, RemovalDeletesNoSideOfAnotherElement) {
    AddNodes(6);
    AddElement({1, 2, 5, 4});
    AddElement({2, 3, 6, 5});
    ASSERT_EQ(BuildEdgeList(true, false, &g_elements.Slot(2), 1), 0);  // the list knows only element 2
    // Element 1 was never entered, but its side 2-5 has the same nodes as one of element 2.
    // Removal has to look at the element numbers in the record, not just at the node pair.
    ASSERT_EQ(RemoveEdgesOfElement(0), 1);
    EXPECT_EQ(g_edges.size(), 4u);
}

TEST_F(EdgeList, SearchByNodePairAgreesWithABinarySearch) {
    std::mt19937 random(7);
    RecordedMessages messages;
    for (int round = 0; round < 200; ++round) {
        std::vector<EdgeRecord> records;
        // Ranges from 0 to 39, so empty lists are searched as well.
        const int count = static_cast<int>(random() % 40);
        const int spread = 1 + static_cast<int>(random() % 30);  // small spreads give runs of equal node1
        for (int i = 0; i < count; ++i) {
            const int a = 1 + static_cast<int>(random() % spread), b = a + 1 + static_cast<int>(random() % 5);
            records.push_back({a, b, 1});
        }
        std::sort(records.begin(), records.end(),
                  [](const EdgeRecord& x, const EdgeRecord& y) { return CompareEdgesByNodes(x, y) < 0; });
        // Removes repeated pairs, which stand side by side only after the sort above. With unique
        // pairs there is one right position for each key.
        records.erase(std::unique(records.begin(), records.end(),
                                  [](const EdgeRecord& x, const EdgeRecord& y) {
                                      return CompareEdgesByNodes(x, y) == 0;
                                  }),
                      records.end());
        const int n = static_cast<int>(records.size());
        // The keys reach below the smallest node and above the largest, so insertion places at the
        // very start and the very end are covered.
        for (int a = -1; a <= spread + 7; ++a) {
            for (int b = a + 1; b <= a + 7; ++b) {
                const EdgeRecord key{a, b};
                // The lower bound is the place of the pair if it is present, and otherwise the
                // place where it would have to be inserted. FindEdgeByNodes must report this
                // position in both cases.
                const auto expected =
                    std::lower_bound(records.begin(), records.end(), key,
                                     [](auto& x, auto& y) { return CompareEdgesByNodes(x, y) < 0; });
                const int expectedFound =
                    expected != records.end() && CompareEdgesByNodes(*expected, key) == 0;
                for (auto [first, second] : {std::make_pair(a, b), std::make_pair(b, a)}) {
                    int position = -1;
                    EXPECT_EQ(FindEdgeByNodes(first, second, records.data(), n, position), expectedFound);
                    EXPECT_EQ(position, expected - records.begin()) << a << "-" << b;
                }
            }
        }
    }
    const std::vector<EdgeRecord> one = {{5, 9, 1}};
    int position = -1;
    // Both nodes lie at the top of the int range, so the place is behind the single record.
    EXPECT_EQ(FindEdgeByNodes(2147483647, 2147483646, one.data(), 1, position), 0);
    EXPECT_EQ(position, 1);
    // Comparing by subtraction would overflow here: 5 - (-2147483647) is 2147483652, beyond the
    // int range.
    EXPECT_EQ(FindEdgeByNodes(-2147483647, 3, one.data(), 1, position), 0);
    EXPECT_EQ(position, 0);
    // A null list is allowed with a count of 0 and gives position 0.
    EXPECT_EQ(FindEdgeByNodes(3, 7, nullptr, 0, position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(EdgeList, NodeFluxesMoveOntoNewSidesOutsidePlanView) {
    for (bool plan : {false, true}) {
        ASSERT_EQ(NewProblem(1, 0), 1);
        // NewProblem does not create the product anew, so the flag is set for each pass.
        product.planView = plan;
        AddNode(3, 2.0f, 7, 8);   // 1
        AddNode(5, 4.0f, 9, 10);  // 2
        AddNode(1, 6.0f, 11, 0);  // 3: a head node
        AddNode(3, 1.0f, 1, 1);   // 4
        // The corners start at node 2, so the first side runs from 2 to 1. This sets the side's
        // first corner apart from its lower-numbered node.
        AddElement({2, 1, 4, 3});
        // The second argument asks for fluxes to be moved from the nodes onto new sides.
        ASSERT_EQ(BuildEdgeList(true, true, nullptr, 0), 0);
        int position = -1;
        ASSERT_EQ(FindEdgeByNodes(1, 2, g_edges.data(), 4, position), 1);
        // This reference and the next stay valid because nothing is added to or removed from
        // g_edges after the build.
        const EdgeRecord& flux = g_edges[position];
        ASSERT_EQ(FindEdgeByNodes(3, 4, g_edges.data(), 4, position), 1);
        const EdgeRecord& none = g_edges[position];
        // Node 3 has kind 1, which is not a flux, so side 3-4 gets no boundary in either view.
        EXPECT_EQ(ScalarFields(none).hasBoundary, 0);
        if (plan) {
            EXPECT_EQ(ScalarFields(flux).hasBoundary, 0);
            EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryValue, 2.0f)
                << "plan view keeps fluxes on the nodes";
            EXPECT_EQ(NodeHasEdgeBoundary(1), 0);
            continue;
        }
        EXPECT_EQ(ScalarFields(flux).hasBoundary, 1);
        // The side takes the mean of its two nodes: (2.0 + 4.0) / 2 = 3.0. Their kinds differ, 3
        // and 5, but both are fluxes.
        EXPECT_EQ(ScalarFields(flux).value, 3.0f);
        EXPECT_EQ(ScalarFields(flux).boundaryFunction, 9) << "functions of the side's first corner, node 2";
        EXPECT_EQ(ScalarFields(flux).modifierFunction, 10);
        EXPECT_EQ(NodeHasEdgeBoundary(1), 1);
        EXPECT_EQ(NodeHasEdgeBoundary(3), 0);
        // The nodes give up value and function once these are on the sides, or the flux would be
        // held twice.
        for (int n : {1, 2, 4}) {
            EXPECT_EQ(ScalarFields(g_nodes.Slot(n)).boundaryValue, 0.0f) << n;
            EXPECT_EQ(ScalarFields(g_nodes.Slot(n)).boundaryFunction, 0) << n;
            EXPECT_NE(ScalarFields(g_nodes.Slot(n)).boundaryType, 0) << "the kind stays";
        }
        // A head is a condition of the node itself and is not touched.
        EXPECT_EQ(ScalarFields(g_nodes.Slot(3)).boundaryValue, 6.0f);
    }
}

TEST_F(EdgeList, IdenticalElementsOnASideOfAThirdLoseTheHigherNumbered) {
    AddNodes(10);
    AddElement({1, 2, 3, 4});
    AddElement({5, 6, 7, 8});
    AddElement({6, 9, 10, 7});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    // Nodes 5-8 lay on 1-4 and were merged into them.
    const int merged[] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 9, 10};
    for (ElementRecord& e : g_elements.Slots()) {
        // Element 2, {5, 6, 7, 8}, becomes {1, 2, 3, 4}, the same as element 1. Element 3, {6, 9,
        // 10, 7}, becomes {2, 9, 10, 3}, so side 2-3 now has three elements.
        for (int k = 0; k < 4; ++k) e.nodes[k] = merged[e.nodes[k]];
    }
    for (EdgeRecord& edge : g_edges) {
        edge.node1 = merged[edge.node1];
        edge.node2 = merged[edge.node2];
    }
    ASSERT_EQ(NormalizeEdgeOrder(), 1);
    // A record cannot hold three elements. Elements 1 and 2 have the same corners, so sorting
    // drops element 2 and reports 1.
    EXPECT_EQ(SortEdgeList(), 1);
    // The sort reaches beyond the edge list here: it frees the element's slot in the mesh.
    EXPECT_EQ(g_elements.Slot(2).number, 0);
    ExpectListMatches(BruteForceSides());
    int position = -1;
    ASSERT_EQ(FindEdgeByNodes(2, 3, g_edges.data(), static_cast<int>(g_edges.size()), position), 1);
    EXPECT_EQ(g_edges[position].element1, 1);
    EXPECT_EQ(g_edges[position].element2, 3);
}

TEST_F(EdgeList, SortKeepsTheFirstOfEqualPairsSoRenumberingIsRepeatable) {
    // Many records share one pair; each carries a different boundary. The first in list order wins.
    for (int i = 40; i >= 1; --i) g_edges.push_back({i, i + 1, 1});
    for (int copy = 0; copy < 12; ++copy) {
        EdgeRecord duplicate{5, 6, 2};
        ScalarFields(duplicate).hasBoundary = 1;
        ScalarFields(duplicate).value = static_cast<float>(copy + 100);
        // The copies go in at positions 0, 3, 6 up to 33, so copy 0 with value 100 stays first.
        // The plain 5-6 record, first at index 35, ends up behind all twelve, and a sort that did
        // not keep equal records in order could let another value win.
        g_edges.insert(g_edges.begin() + 3 * copy, duplicate);
    }
    ASSERT_EQ(SortEdgeList(), 0);
    // 40 + 12 = 52 records shrink to one for each pair.
    ASSERT_EQ(g_edges.size(), 40u);
    int position = -1;
    ASSERT_EQ(FindEdgeByNodes(5, 6, g_edges.data(), 40, position), 1);
    EXPECT_EQ(ScalarFields(g_edges[position]).value, 100.0f);
    EXPECT_EQ(ScalarFields(g_edges[position]).hasBoundary, 1);
    // The elements of all equal records are gathered, the lower number first, even though the
    // record with element 1 came last.
    EXPECT_EQ(g_edges[position].element1, 1);
    EXPECT_EQ(g_edges[position].element2, 2);
}

TEST_F(EdgeList, MergeHandsOverABoundaryToARecordWithout) {
    EdgeRecord plain{3, 7, 1};
    EdgeRecord carrying{3, 7, 2};
    auto& fields = ScalarFields(carrying);
    fields.hasBoundary = 1;
    fields.value = 2.5f;
    fields.boundaryFunction = 4;
    fields.modifierFunction = 6;
    g_edges = {plain, carrying};
    // The first record survives. As it has no boundary of its own, it takes over the value and
    // functions of the second, which would otherwise be lost with it.
    ASSERT_EQ(MergeDuplicateEdges(), 0);
    ASSERT_EQ(g_edges.size(), 1u);
    EXPECT_EQ(ScalarFields(g_edges[0]).hasBoundary, 1);
    EXPECT_EQ(ScalarFields(g_edges[0]).value, 2.5f);
    EXPECT_EQ(ScalarFields(g_edges[0]).boundaryFunction, 4);
    EXPECT_EQ(ScalarFields(g_edges[0]).modifierFunction, 6);
    EXPECT_EQ(product.reconciliations, 1) << "the removed duplicate carried a boundary";
}

TEST_F(EdgeList, NormalizeRestoresNodeAndElementOrder) {
    // The values are node1, node2, element1 and element2. The first record has both pairs turned
    // round with a 0 in front, the second only the elements, and the third is already in order.
    g_edges = {{7, 3, 0, 5}, {2, 9, 8, 4}, {1, 2, 6, 0}};
    // Works within each record: 1-2 stays last, since moving records is left to the sort.
    ASSERT_EQ(NormalizeEdgeOrder(), 1);
    const int expected[][4] = {{3, 7, 5, 0}, {2, 9, 4, 8}, {1, 2, 6, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_edges[i].node1, expected[i][0]);
        EXPECT_EQ(g_edges[i].node2, expected[i][1]);
        EXPECT_EQ(g_edges[i].element1, expected[i][2]);
        EXPECT_EQ(g_edges[i].element2, expected[i][3]);
    }
}

TEST_F(EdgeList, DeletingRecordsReconcilesOnlyWhenABoundaryGoes) {
    for (int i = 1; i <= 5; ++i) g_edges.push_back({i, i + 1, 1});
    ScalarFields(g_edges[3]).hasBoundary = 1;
    // Names index 4 twice and two indices outside the list. Those outside are ignored and the
    // repeated one counts once, so records 1, 2 and 3 remain, and the boundary at index 3 is not
    // affected.
    const int plain[] = {4, 0, 4, 99, -1};
    ASSERT_EQ(DeleteEdgeRecords(plain, 5), 1);
    ASSERT_EQ(g_edges.size(), 3u);
    EXPECT_EQ(g_edges[0].node1, 2);
    EXPECT_EQ(product.reconciliations, 0);
    // After the first deletion the record with the boundary has moved from index 3 to index 2.
    const int withBoundary[] = {2};
    ASSERT_EQ(DeleteEdgeRecords(withBoundary, 1), 1);
    EXPECT_EQ(product.reconciliations, 1);
}

TEST_F(EdgeList, RebuildKeepsBoundariesOnSurvivingSides) {
    AddNode(3);  // 1
    AddNode(3);  // 2
    AddNode(5);  // 3
    AddNode(3);  // 4
    AddNode(1);  // 5
    AddNode(0);  // 6
    AddElement({1, 2, 5, 4});
    AddElement({2, 3, 6, 5});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    int position = -1;
    ASSERT_EQ(FindEdgeByNodes(1, 2, g_edges.data(), 7, position), 1);
    // Sets the boundary of side 1-2 through the product's own rules, from two nodes of kind 3. The
    // value is then set by hand to one that can be recognised after the rebuild.
    product.rules.TakeConditionFromNodes(g_edges[position], g_nodes.Slot(1), g_nodes.Slot(2));
    ScalarFields(g_edges[position]).value = 1.25f;
    ASSERT_EQ(FindEdgeByNodes(2, 3, g_edges.data(), 7, position), 1);
    ScalarFields(g_edges[position]).hasBoundary = 1;
    ScalarFields(g_edges[position]).value = 8.0f;

    // Element 2 is replaced by one that no longer has side 2-3.
    g_elements.Slot(2) = ElementRecord{2, {5, 6, 3, 0}};
    // Side 1-2 is in the mesh before and after, so its boundary is carried over. Side 2-3 is gone,
    // and its boundary with it.
    ASSERT_EQ(RebuildEdgeListKeepingBoundaries(), 0);
    ExpectListMatches(BruteForceSides());
    ASSERT_EQ(FindEdgeByNodes(2, 1, g_edges.data(), static_cast<int>(g_edges.size()), position), 1);
    EXPECT_EQ(ScalarFields(g_edges[position]).hasBoundary, 1);
    EXPECT_EQ(ScalarFields(g_edges[position]).value, 1.25f);
    // Indexed by node number, with index 0 unused. Nodes 1 and 2 keep their kind through side 1-2,
    // and node 5 keeps kind 1 because it is not a flux.
    const int kinds[] = {0, 3, 3, 0, 0, 1, 0};  // 3 and 4 are no longer ends of a side with a boundary
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(ScalarFields(g_nodes.Slot(n)).boundaryType, kinds[n]) << n;
}

TEST_F(EdgeList, OutOfMemoryLeavesTheListAndTheNodeKindsAsTheyWere) {
    AddNode(3);  // 1
    AddNode(3);  // 2
    AddNodes(6);
    AddElement({1, 2, 5, 4});
    AddElement({2, 3, 6, 5});
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
    ScalarFields(g_edges[0]).hasBoundary = 1;  // side 1-2
    ScalarFields(g_edges[0]).value = 4.0f;
    // Gives the sort real work, so that an unchanged list afterwards means it gave up before
    // moving anything.
    std::swap(g_edges[1], g_edges[2]);  // out of order, as after renumbering
    const std::vector<EdgeRecord> before = g_edges;

    struct Case {
        const char* name;
        // The number of allocations that still succeed before one fails. With 1, the rebuild fails
        // at its second, when it is already under way.
        int allocationsFirst;
        int (*operation)();
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"sort", 0, [] { return SortEdgeList(); }, -1, "Not enough memory available."},
        {"rebuild", 1, [] { return RebuildEdgeListKeepingBoundaries(); }, -1, "Cannot access memory handle."},
    };
    for (const Case& c : cases) {
        RecordedMessages messages;
        FailAllocationAfter(c.allocationsFirst);
        EXPECT_EQ(c.operation(), c.result) << c.name;
        // Switched off before the checks below, which allocate strings themselves and could fail
        // in place of an operation that allocated less than expected.
        FailAllocationAfter(-1);
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(g_edges, before) << c.name;
        // A rebuild may clear the flux kinds of nodes, so a failed one must leave them as they
        // were.
        EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, 3) << c.name;
        EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, 3) << c.name;
    }

    RecordedMessages messages;
    FailAllocationAfter(0);
    EXPECT_EQ(BuildEdgeList(true, false, nullptr, 0), -1);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Cannot access memory handle."});
}

TEST_F(EdgeList, SameFourNodesComparesCornerSets) {
    struct Case {
        std::vector<int> a, b;
        bool same;
    };
    // The order of corners does not matter, but the zero of a triangle counts, so a triangle never
    // equals a quadrilateral. In the last case both sums are 13, which shows that comparing sums
    // would not be enough.
    const Case cases[] = {
        {{1, 2, 3, 4}, {3, 4, 1, 2}, true},
        {{1, 2, 3, 0}, {2, 3, 1, 0}, true},
        {{1, 2, 3, 4}, {1, 2, 3, 0}, false},
        {{1, 5, 3, 4}, {2, 4, 3, 4}, false},  // equal sums, different sets
    };
    for (const Case& c : cases) {
        ElementRecord a, b;
        std::copy(c.a.begin(), c.a.end(), a.nodes);
        std::copy(c.b.begin(), c.b.end(), b.nodes);
        EXPECT_EQ(SameFourNodes(a, b), c.same);
    }
}

TEST_F(EdgeList, SortingAnEmptyListSucceeds) {
    EXPECT_EQ(SortEdgeList(), 0);
    EXPECT_TRUE(g_edges.empty());
}

}  // namespace
