// The sort chain of Verify/Sort: its steps in the log, the mesh renumbered with coincident nodes
// merged, and a stop at any point leaving whole tables.
#include "definecore/verify/sort_problem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/definecore/verify/verify_fixture.h"

namespace {

using namespace vh::definecore;
using Lines = std::vector<std::string>;

const Lines kChain = {"Deleting any elements containing non-existent nodes...",
                      "Sorting nodes...",
                      "Sorting elements...",
                      "Deleting any duplicate nodes...",
                      "Merging any duplicate edges...",
                      "Compacting list of nodes...",
                      "Compacting list of elements...",
                      "Sorting completed.",
                      " "};

// Two quadrilaterals side by side entered out of order, the right one on its own copies of the shared
// nodes, a node deleted between them and a free element slot.
class SortProblemTest : public verify_test::VerifyFixture {
  protected:
    void SetUp() override {
        VerifyFixture::SetUp();
        const int e = Node(2, 0), f = Node(2, 1), b2 = Node(1, 0), c2 = Node(1, 1);
        const int gone = Node(7, 7);
        const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
        Element({b2, e, f, c2});
        Element({a, b, d});  // freed below
        Element({a, b, c, d});
        g_nodes.Delete(gone);
        RemoveEdgesOfElement(1);
        g_elements.Delete(2);
        // The right side of the right element keeps its condition through the renumbering.
        int position = 0;
        ASSERT_TRUE(FindEdgeByNodes(e, f, g_edges.data(), static_cast<int>(g_edges.size()), position));
        ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
    }
};

TEST_F(SortProblemTest, TheChainRenumbersTheMeshColumnByColumnAndMergesTheSharedNodes) {
    EXPECT_EQ(SortProblem(log, true), 1);
    EXPECT_EQ(lines, kChain);
    ASSERT_EQ(g_nodes.Count(), 6);
    const float expected[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(g_nodes.Slot(n).number, n);
        EXPECT_EQ(g_nodes.Slot(n).x, expected[n - 1][0]) << n;
        EXPECT_EQ(g_nodes.Slot(n).y, expected[n - 1][1]) << n;
    }
    ASSERT_EQ(g_elements.Count(), 2);
    EXPECT_EQ((std::vector<int>(g_elements.Slot(1).nodes, g_elements.Slot(1).nodes + 4)),
              (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ((std::vector<int>(g_elements.Slot(2).nodes, g_elements.Slot(2).nodes + 4)),
              (std::vector<int>{3, 5, 6, 4}));
    // Seven sides: the shared one is one record with both elements.
    ASSERT_EQ(g_edges.size(), 7u);
    int position = 0;
    ASSERT_TRUE(FindEdgeByNodes(3, 4, g_edges.data(), 7, position));
    EXPECT_EQ(g_edges[static_cast<std::size_t>(position)].element1, 1);
    EXPECT_EQ(g_edges[static_cast<std::size_t>(position)].element2, 2);
    ASSERT_TRUE(FindEdgeByNodes(5, 6, g_edges.data(), 7, position));
    EXPECT_EQ(ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary, 1);
    verify_test::ExpectConsistentTables();
    EXPECT_TRUE(messages.empty());
}

TEST_F(SortProblemTest, HorizontallyTheNumbersRunAlongTheRows) {
    EXPECT_EQ(SortProblem(log, false), 1);
    const float expected[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(g_nodes.Slot(n).x, expected[n - 1][0]) << n;
        EXPECT_EQ(g_nodes.Slot(n).y, expected[n - 1][1]) << n;
    }
}

// Wherever the stop request comes, the chain ends with "Stopped." and the tables are whole: the
// element sort always follows the node sort, and the merge of the sides always follows the merge of
// the nodes.
TEST_F(SortProblemTest, AStopAnywhereLeavesWholeTables) {
    for (std::size_t step = 0; step + 1 < kChain.size(); ++step) {
        SetUp();
        lines.clear();
        stopAt = kChain[step];
        EXPECT_EQ(SortProblem(log, true), 0) << stopAt;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Stopped.") << stopAt;
        verify_test::ExpectConsistentTables();
        // The chain went on to the next place where the tables are whole.
        const std::string& last = lines[lines.size() - 2];
        if (stopAt == "Sorting nodes...") {
            EXPECT_EQ(last, "Sorting elements...");
        } else if (stopAt == "Deleting any duplicate nodes...") {
            EXPECT_EQ(last, "Merging any duplicate edges...");
        } else {
            EXPECT_EQ(last, stopAt);
        }
    }
}

TEST_F(SortProblemTest, WithFewerThanTwoNodesOnlyTheEndIsLogged) {
    g_problem.tables = ProblemTables{};
    Node(0, 0);
    EXPECT_EQ(SortProblem(log, true), 1);
    EXPECT_EQ(lines, (Lines{"Sorting completed.", " "}));
}

}  // namespace
