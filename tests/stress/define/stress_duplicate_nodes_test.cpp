// Two coincident stress nodes merged by Verify/Sort: the kept node takes the conditions the merged one
// brings and keeps those it leaves unset.
#include <gtest/gtest.h>

#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "stress/define/problem/stress_field_rules.h"
#include "stress/define/problem/stress_fields.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

// Merges two nearly coincident nodes per table row and compares the conditions of the surviving
// node with those expected. DeleteDuplicateNodes is given no rules or tolerance, so the fixture
// installs a traits object that returns the stress field rules and sets the global pick tolerance
// before each test. Each row starts from empty tables, appends the kept node and then the merged
// one, and runs the merge on them.
class StressRulesTraits : public MeshDefineTraits {
  public:
    const MeshFieldRules& FieldRules() const override { return rules_; }

  private:
    StressFieldRules rules_;
};

class StressDuplicateNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_problem.tables = ProblemTables{};
        vh::framework::SetProductTraits(&traits_);
        // Must exceed the 0.0005 by which the two nodes differ in y, or they would not count as
        // coincident.
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
    }
    void TearDown() override {
        g_problem.tables = ProblemTables{};
        // The global holds a pointer to traits_, which is destroyed with the fixture, so it must
        // be cleared here.
        vh::framework::SetProductTraits(nullptr);
    }

    StressRulesTraits traits_;
};

// The defaults mean no condition in either direction, so an empty {} in the table is a node that
// brings nothing.
struct Condition {
    int xType = kNoNodeCondition;
    float xAction = 0;
    int xFunction = 0;
    int yType = kNoNodeCondition;
    float yAction = 0;
    int yFunction = 0;
    int fixedRotation = 0;
};

// x is the same for every node, so the distance between two of them is their difference in y
// alone.
NodeRecord NodeWith(const Condition& c, float y) {
    NodeRecord n;
    n.x = 2;
    n.y = y;
    StressNodeFields& f = Stress(n);
    f.xType = static_cast<std::uint8_t>(c.xType);
    f.xAction = c.xAction;
    f.xFunction = static_cast<std::uint8_t>(c.xFunction);
    f.yType = static_cast<std::uint8_t>(c.yType);
    f.yAction = c.yAction;
    f.yFunction = static_cast<std::uint8_t>(c.yFunction);
    f.fixedRotation = static_cast<std::uint8_t>(c.fixedRotation);
    return n;
}

TEST_F(StressDuplicateNodesTest, AMergedNodeBringsItsConditionsAndLeavesTheKeptNodesOthers) {
    struct Case {
        const char* what;
        Condition kept, merged, after;
    };
    // Type, action and function of one direction move together. In the first row the X spring of
    // 1000 replaces the X displacement of 0.01, while the Y force of -5 stays because the merged
    // node has no Y condition.
    const Case cases[] = {
        {"an X spring joins the kept Y force",
         {kDisplacementCondition, 0.01f, 0, kForceCondition, -5, 0, 0},
         {kSpringCondition, 1e3f, 0, kNoNodeCondition, 0, 0, 0},
         {kSpringCondition, 1e3f, 0, kForceCondition, -5, 0, 0}},
        {"a Y displacement of a function joins the kept X force and its fixed rotation",
         {kForceCondition, 2, 0, kNoNodeCondition, 0, 0, 1},
         {kNoNodeCondition, 0, 0, kDisplacementCondition, 0, 3, 0},
         {kForceCondition, 2, 0, kDisplacementCondition, 0, 3, 1}},
        {"a fixed rotation alone comes with the merged node",
         {kDisplacementCondition, 0, 0, kDisplacementCondition, 0, 0, 0},
         {kNoNodeCondition, 0, 0, kNoNodeCondition, 0, 0, 1},
         {kDisplacementCondition, 0, 0, kDisplacementCondition, 0, 0, 1}},
        {"a merged node of no condition leaves the kept one as it was",
         {kForceCondition, 7, 2, kNoNodeCondition, 0, 0, 1},
         {},
         {kForceCondition, 7, 2, kNoNodeCondition, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_problem.tables = ProblemTables{};
        // The kept node goes in first, because the node in slot 1 is the one expected to survive.
        g_nodes.Append(NodeWith(c.kept, 1.0f));
        g_nodes.Append(NodeWith(c.merged, 1.0005f));
        ASSERT_EQ(DeleteDuplicateNodes(nullptr), 1);
        ASSERT_EQ(g_nodes.Slot(1).number, 1);
        // Accepts either a shortened table or a second slot left in place with number 0.
        EXPECT_EQ(g_nodes.Count() < 2 || g_nodes.Slot(2).number == 0, true);
        const StressNodeFields& f = Stress(g_nodes.Slot(1));
        EXPECT_EQ(f.xType, c.after.xType);
        EXPECT_FLOAT_EQ(f.xAction, c.after.xAction);
        EXPECT_EQ(f.xFunction, c.after.xFunction);
        EXPECT_EQ(f.yType, c.after.yType);
        EXPECT_FLOAT_EQ(f.yAction, c.after.yAction);
        EXPECT_EQ(f.yFunction, c.after.yFunction);
        EXPECT_EQ(f.fixedRotation, c.after.fixedRotation);
    }
}

}  // namespace
