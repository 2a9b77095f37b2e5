/*
 * Checks what NewProblem resets, in which order it calls the steps other modules supply, and what
 * survives when it fails. The steps and the product traits are replaced by recorders that append
 * to g_calls, so order can be compared as a list of texts. MakeWorkedProblem fills the global
 * problem first, which makes both a reset and a missing reset visible. How much survives depends
 * on where the failure comes: before the tables are replaced the old problem stays whole,
 * afterwards an empty one stands.
 */
#include "definecore/problem/new_problem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_path.h"
#include "framework/product/product_traits.h"
#include "tests/definecore/support/fixture_product_tables.h"
#include "testsupport/failing_allocation.h"
#include "testsupport/recorded_messages.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

// Shared by the recording steps and the product, so their calls land in one sequence; SetUp clears
// it for each test.
std::vector<std::string> g_calls;
// The objects of the product's own further table, which a new problem empties through its hook.
int g_furtherObjects = 0;

// True when the text has the pattern's length, a digit wherever the pattern has 9 and its other characters.
bool FitsPattern(const std::string& text, const std::string& pattern) {
    // Equal length is required first, which also keeps the index inside both strings. "12:05:09"
    // fits "99:99:99", while "9:05:09" has seven characters and fails here.
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
    }
    return true;
}

// Records the units it is handed, which shows that the result of the engineeringUnits step is
// passed on to the product.
class RecordingProduct : public fixture::FixtureTraits {
  public:
    void ResetProblemSettings(int engineeringUnits) override {
        g_calls.push_back("product settings, units " + std::to_string(engineeringUnits));
    }
};

// Steps that return a value return 1 for success, and a test replaces a single one to make it
// fail. The engineeringUnits step records nothing itself; its 4 turns up in the product's entry
// instead.
ProblemResetSteps RecordingSteps() {
    ProblemResetSteps steps;
    steps.resetWorkingState = [] { g_calls.push_back("working state"); };
    steps.resetViewSettings = [](int useUserDefaults) {
        g_calls.push_back("view settings " + std::to_string(useUserDefaults));
        return 1;
    };
    steps.engineeringUnits = [] { return 4; };
    steps.resetToolDefaults = [] { g_calls.push_back("tool defaults"); };
    steps.allocateWorkingBlocks = [] {
        g_calls.push_back("working blocks");
        return 1;
    };
    steps.startPictureList = [] {
        g_calls.push_back("picture list");
        return 1;
    };
    steps.initPrintSettings = [] { g_calls.push_back("print settings"); };
    steps.freeDrawingObjects = [] {
        g_calls.push_back("free drawing");
        return 1;
    };
    return steps;
}

// Every test starts from a fresh problem with the default steps; recording steps are installed
// only by the tests that need them.
class NewProblemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProductTraits(&product);
        ASSERT_EQ(NewProblem(1, 1), 1);
        // The reset just made has already recorded the product's entry, which would otherwise
        // stand at the head of every expected list.
        g_calls.clear();
        FurtherObjectTables further = NoFurtherObjectTables();
        further.reset = [] { g_furtherObjects = 0; };
        SetFurtherObjectTables(further);
    }
    // Steps, traits and further tables are held globally. The traits pointer refers to a member of
    // this fixture, so it has to be cleared before the fixture is destroyed.
    void TearDown() override {
        SetProblemResetSteps(ProblemResetSteps{});
        SetProductTraits(nullptr);
        SetFurtherObjectTables(NoFurtherObjectTables());
    }

    // A problem with something in every table and every piece of state changed.
    static void MakeWorkedProblem() {
        g_nodes.Append(NodeRecord{});
        g_elements.Append(ElementRecord{});
        g_edges.push_back(EdgeRecord{1, 2, 1});
        // A new problem already has material 1, so this one becomes number 2. The tests then tell
        // a reset from a kept problem by the lists {1} and {1, 2}.
        fixture::Tables().materials.Append(fixture::FixtureMaterial{0, 1});
        for (auto& table : g_functionTables) table.Append(FunctionRecord{});
        g_timeSteps.push_back(TimeStepRecord{1.0f, 1.0f, 1});
        g_fluxSections.Append(FluxSectionRecord{});
        g_furtherObjects = 1;
        g_modified = 1;
        SetDataFilePath("/data/dam.wnd");
        SetProjectTitle("Dam");
        SetProjectComments("Section A");
        // This text cannot fit the date pattern, so the check after a reset proves that the date
        // was written anew.
        g_problem.project.lastSavedDate = "saved";
    }

    RecordedMessages messages;
    RecordingProduct product;
};

// Looks at every table and setting MakeWorkedProblem changed, including the product's materials
// and the further objects, which are reached only through the traits and the reset hook. A
// successful reset must also report no message.
TEST_F(NewProblemTest, GivesTheEmptyProblemWithMaterialOne) {
    MakeWorkedProblem();
    ASSERT_EQ(NewProblem(1, 1), 1);

    EXPECT_EQ(g_nodes.Count(), 0);
    EXPECT_EQ(g_elements.Count(), 0);
    EXPECT_TRUE(g_edges.empty());
    for (const auto& table : g_functionTables) EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(g_timeSteps.empty());
    EXPECT_EQ(g_fluxSections.Count(), 0);
    EXPECT_EQ(g_furtherObjects, 0);
    EXPECT_EQ(MaterialNumbers(), std::vector<int>{1}) << "the product's tables of a new problem";
    EXPECT_FALSE(MaterialIsActive(2));
    EXPECT_EQ(g_functionTables[2].MaxSlots(), 255);

    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_EQ(g_dataFileNameOffset, 0u);
    EXPECT_EQ(g_problem.project.title, "");
    EXPECT_EQ(g_problem.project.comments, "");
    EXPECT_TRUE(FitsPattern(g_problem.project.lastSavedDate, "99/99/99")) << g_problem.project.lastSavedDate;
    EXPECT_TRUE(FitsPattern(g_problem.project.lastSavedTime, "99:99:99")) << g_problem.project.lastSavedTime;
    EXPECT_EQ(g_problem.dataFileExtensionFilter, "*.wnd");
    EXPECT_EQ(g_problem.drawingFileExtension, ".wn2");
    EXPECT_TRUE(messages.texts.empty());
}

// The first argument separates the two uses: with 0 the print settings are set up at the end and
// no drawing is freed, with 1 the drawing is freed first and the print settings are left alone.
// The second argument reaches the view settings step as its useUserDefaults.
TEST_F(NewProblemTest, RunsTheOtherModulesStepsInOrder) {
    SetProblemResetSteps(RecordingSteps());
    ASSERT_EQ(NewProblem(0, 1), 1);  // the start-up reset
    ASSERT_EQ(NewProblem(1, 0), 1);  // File/New with the built-in settings
    const std::vector<std::string> expected = {"working state",
                                               "view settings 1",
                                               "product settings, units 4",
                                               "tool defaults",
                                               "working blocks",
                                               "picture list",
                                               "print settings",
                                               "free drawing",
                                               "working state",
                                               "view settings 0",
                                               "product settings, units 4",
                                               "tool defaults",
                                               "working blocks",
                                               "picture list"};
    EXPECT_EQ(g_calls, expected);
}

// The very next allocation fails, so room for the new tables has to be obtained before anything of
// the old problem is given up. If the path, title or modified mark were reset earlier, the user
// would keep the data but lose its name or the reminder to save it.
TEST_F(NewProblemTest, OutOfMemoryLeavesThePreviousProblemWhole) {
    MakeWorkedProblem();
    FailAllocationAfter(0);
    EXPECT_EQ(NewProblem(1, 1), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Not enough memory available."});
    EXPECT_EQ(g_nodes.Count(), 1);
    EXPECT_EQ(g_edges.size(), 1u);
    EXPECT_EQ(MaterialNumbers(), (std::vector<int>{1, 2})) << "the product's tables stay too";
    EXPECT_EQ(g_modified, 1) << "the user's changes are still unsaved";
    EXPECT_EQ(g_dataFilePath, "/data/dam.wnd");
    EXPECT_EQ(g_problem.project.title, "Dam");
}

TEST_F(NewProblemTest, DrawingThatCannotBeReleasedResetsNothing) {
    MakeWorkedProblem();
    ProblemResetSteps steps = RecordingSteps();
    // This replacement does not record, so an empty g_calls shows that no later step ran, not even
    // the reset of the working state. FreeProblemTables depends on the same step and must refuse
    // too.
    steps.freeDrawingObjects = [] { return 0; };
    SetProblemResetSteps(steps);
    EXPECT_EQ(NewProblem(1, 1), 0);
    EXPECT_EQ(FreeProblemTables(), 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_nodes.Count(), 1);
    EXPECT_EQ(g_modified, 1);
}

// The working blocks are allocated after the tables have been replaced, so the old problem is
// already gone when this step fails. NewProblem still returns 0, but what remains has to be a
// proper new problem, with material 1 and no modified mark, and not a mixture of the two.
TEST_F(NewProblemTest, ALaterFailingStepLeavesAConsistentEmptyProblem) {
    MakeWorkedProblem();
    ProblemResetSteps steps = RecordingSteps();
    steps.allocateWorkingBlocks = [] { return 0; };
    SetProblemResetSteps(steps);
    EXPECT_EQ(NewProblem(1, 1), 0);
    EXPECT_EQ(g_nodes.Count(), 0);
    EXPECT_TRUE(g_edges.empty());
    EXPECT_EQ(MaterialNumbers(), std::vector<int>{1});
    EXPECT_EQ(g_modified, 0);
}

}  // namespace
