/*
 * Checks that the global names for the mesh tables keep pointing into the live problem however its
 * tables are replaced, and that copies and moves of those tables share nothing. TablesWithNodes
 * builds the problems used as replacements. The replacement cases run in order on the one global
 * problem, each starting from what the one before left.
 */
#include "definecore/meshtables/mesh_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "definecore/problem/problem_state.h"

using namespace vh::definecore;

namespace {

// Node n has x = n and lies at slot n - 1. There is one edge whatever the count, which the edge
// check in the replacement test relies on.
ProblemTables TablesWithNodes(int count) {
    ProblemTables tables;
    MeshTables& mesh = MeshOf(tables);
    for (int n = 1; n <= count; ++n) {
        NodeRecord node;
        node.number = n;
        node.x = static_cast<float>(n);
        mesh.nodes.Slots().push_back(node);
    }
    mesh.edges.push_back(EdgeRecord{1, 2, 1, 0});
    mesh.timeSteps.push_back(TimeStepRecord{});
    return tables;
}

// The names the program's code uses for the live problem's tables must stay bound to them through every way
// the problem's tables are replaced: a reference left on the tables a replaced part held would read freed
// memory.
TEST(MeshTablesTest, EstablishedNamesFollowTheProblemThroughEveryReplacement) {
    struct Case {
        std::string name;
        std::function<void()> replace;
        int nodesAfter;
    };
    const ProblemTables three = TablesWithNodes(3);
    const std::vector<Case> cases = {
        {"copy of another problem (undo)", [&] { g_problem.tables = three; }, 3},
        {"move of a fresh problem (new problem)", [] { g_problem.tables = TablesWithNodes(2); }, 2},
        {"emptied (tables freed)", [] { g_problem.tables = ProblemTables{}; }, 0},
        {"swapped with a problem read aside",
         [] {
             // After the swap this local holds the tables that were live and destroys them when
             // the lambda ends, so a name still bound to them would dangle.
             ProblemTables read = TablesWithNodes(4);
             std::swap(g_problem.tables, read);
         },
         4},
        {"moved out and back (fall-back of a failed read)",
         [] {
             ProblemTables kept = std::move(g_problem.tables);
             // Between the two moves the name must show the emptied live problem, not follow the
             // tables into kept. The four nodes come from the swap case before it.
             EXPECT_EQ(g_nodes.Count(), 0);
             g_problem.tables = std::move(kept);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.replace();
        MeshTables& live = MeshOf(g_problem.tables);
        EXPECT_EQ(&g_nodes, &live.nodes);
        EXPECT_EQ(&g_elements, &live.elements);
        EXPECT_EQ(&g_edges, &live.edges);
        EXPECT_EQ(&g_timeSteps, &live.timeSteps);
        EXPECT_EQ(g_nodes.Count(), c.nodesAfter);
        EXPECT_EQ(g_edges.size(), c.nodesAfter > 0 ? 1u : 0u);
    }
    g_problem.tables = ProblemTables{};
}

// Reading a const problem that has no layer gives empty tables and leaves the layer null, and a
// copy of it has none either.
TEST(MeshTablesTest, CopiesAreIndependentAndAProblemWithoutTheLayerReadsEmpty) {
    const ProblemTables none;
    EXPECT_EQ(MeshOf(none).nodes.Count(), 0);
    const ProblemTables copyOfNone = none;
    EXPECT_EQ(copyOfNone.layer.get(), nullptr);

    ProblemTables original = TablesWithNodes(2);
    ProblemTables copy = original;
    MeshOf(copy).nodes.Slots()[0].x = 99.0f;
    MeshOf(copy).edges.clear();
    EXPECT_EQ(MeshOf(original).nodes.Slots()[0].x, 1.0f);
    EXPECT_EQ(MeshOf(original).edges.size(), 1u);

    // A moved-from problem is empty, not sharing the moved tables.
    ProblemTables moved = std::move(original);
    EXPECT_EQ(MeshOf(moved).nodes.Count(), 2);
    // as_const selects the read-only access, the one shown above to work without a layer.
    EXPECT_EQ(MeshOf(std::as_const(original)).nodes.Count(), 0);
}

}  // namespace
