/*
 * Drives StoreEditedFunction from a prepared editor to the function tables, and to the nodes,
 * sides and materials that name a function. A test first fills the tables through Stored, Node and
 * Edge, then calls Edit, which loads the editor, and then stores and reads the global problem
 * back. Questions and refusals go through a message box handler that records the text and gives a
 * scripted answer. The result is 1 when the editor may close and 0 when it has to stay open.
 * Tables, settings and editor are shared globals, so the fixture resets them around each test, and
 * looping tests reset g_problem for each case.
 */
#include "seepage/define/functions/function_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/functions/function_editor_state.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/functions/function_editing.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"
#include "testsupport/failing_allocation.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// Keeps the global problem, the string table and the message box handler under the control of one
// test. The helpers write straight into the tables, without the checks that the editor's own path
// applies, so a test can build just the state it needs.
class FunctionStoreTest : public ::testing::Test {
  protected:
    // The string table comes first because the messages under test are looked up by number. The
    // previous handler is kept so that TearDown can put it back.
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages += text + "\n";
                // With answer left at 0 the box returns the default for its style, so only tests
                // that care about a question have to set an answer.
                return answer != 0 ? answer : vh::DefaultMessageBoxAnswer(style);
            });
        g_problem = ProblemState{};
        ResetSeepageSettings(1);
    }
    void TearDown() override {
        // Allocation failures are switched off before anything else, since the resets below may
        // allocate and would otherwise fail when a test ended with the hook still armed.
        FailAllocationAfter(-1);
        ResetFunctionEditor(0, 0);
        g_problem = ProblemState{};
        ResetSeepageSettings(1);
        // The handler captures this, so it has to be replaced before the fixture is destroyed; a
        // later box would otherwise call into a dead object.
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }

    // A stored function of the kind: two points, a description and fit parameters.
    static FunctionRecord& Stored(int kind, int number, int boundaryType = 0) {
        // Function numbers count from 1 within their kind, so growing the table to number slots
        // makes Slot(number) the last one. The table only grows here, and lower slots that were
        // not filled stay free. The returned reference points into the table and does not outlive
        // a later call that makes it grow.
        ProblemTable<FunctionRecord>& table = *FunctionTable(kind);
        if (table.Count() < number) table.Slots().resize(static_cast<std::size_t>(number));
        FunctionRecord& f = table.Slot(number);
        f.number = static_cast<std::uint8_t>(number);
        f.description = "stored";
        f.points = {{0, 1, 0}, {1, 2, 0}};
        f.fitWeight = 0.01f;
        f.exponent = 1.5f;
        f.boundaryType = static_cast<std::uint8_t>(boundaryType);
        return f;
    }
    // The editor on the function with the rows.
    static void Edit(int kind, int number, std::vector<PointRow> rows, int typeAtOpening = 0) {
        // The reset has to come before the rows and fields are set, as it starts the editor afresh
        // for this kind and number. Fit weight 0.5 and exponent 2 differ from the 0.01 and 1.5 of
        // Stored, so a test can tell whether the edited or the stored values ended up in the
        // table.
        ResetFunctionEditor(kind, number);
        FunctionEditorState& e = FunctionEditor();
        e.rows = std::move(rows);
        e.fitWeight.Show(0.5f);
        e.exponent.Show(2);
        // The type the function had at opening is what the store compares the new type with: a
        // difference between the two is what retypes or releases the nodes and sides that use it.
        SeepageFunctionEditor().boundaryTypeAtOpening = typeAtOpening;
    }
    static EditedFunctionFields Fields(int boundaryType = 0) {
        EditedFunctionFields fields;
        fields.description = "edited";
        fields.boundaryType = boundaryType;
        return fields;
    }
    // Grows the node table when needed and gives the node a condition with the value 3. A function
    // or modifier of 0 means that the node names none.
    static NodeRecord& Node(int number, int type, int function, int modifier = 0) {
        if (g_nodes.Count() < number) g_nodes.Slots().resize(static_cast<std::size_t>(number));
        NodeRecord& n = g_nodes.Slot(number);
        n.number = number;
        ScalarFields(n).boundaryType = static_cast<std::uint8_t>(type);
        ScalarFields(n).boundaryFunction = static_cast<std::uint8_t>(function);
        ScalarFields(n).modifierFunction = static_cast<std::uint8_t>(modifier);
        ScalarFields(n).boundaryValue = 3;
        return n;
    }
    // Appends a side that belongs to element 1 only. The boundary flag follows the function: a
    // side with function 0 has no condition, even when it names a modifier. The reference is good
    // until the next side is appended, because g_edges may then move its records.
    static EdgeRecord& Edge(int node1, int node2, int function, int modifier = 0) {
        EdgeRecord e;
        e.node1 = node1;
        e.node2 = node2;
        e.element1 = 1;
        ScalarFields(e).value = 2;
        ScalarFields(e).boundaryFunction = static_cast<std::uint8_t>(function);
        ScalarFields(e).modifierFunction = static_cast<std::uint8_t>(modifier);
        ScalarFields(e).hasBoundary = function != 0 ? 1 : 0;
        g_edges.push_back(e);
        return g_edges.back();
    }

    // Text of the boxes shown so far, each ended by a newline, so that comparing the whole string
    // also catches a box too many.
    std::string messages;
    // What the handler returns for a box; 0 leaves the choice to the default of the box.
    int answer = 0;

  private:
    static constexpr vh::StringEntry kEntries[] = {
        {1030, "Invalid Data."},
        {1254, "This function cannot be deleted until it is removed from the material data."},
        {1255, "This function cannot be deleted until it is removed from the boundary node data."},
        {1260, "This function cannot be deleted until it is removed from the boundary edge data."},
        {1261, "edge to node"},
        {1262, "node to edge"},
        {1869, "Not enough memory available."},
    };
    static constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};
    vh::MessageBoxHandler previous_;
};

// Number 3 goes into an empty table, so the table has to grow to three slots, with the lower ones
// left free.
TEST_F(FunctionStoreTest, TheEditedFunctionIsStoredWholeInTheSlotOfItsNumber) {
    // EXPECT_EQ on floats allows no tolerance, so a value that had been rounded through a short
    // display text on its way to the table would fail here.
    const float exact = 1.23456789e-5f;
    // A row holds its number, then x and y: the first row is the point (-10, exact). The first
    // argument of StoreEditedFunction below is the number of rows, here 2.
    Edit(kConductivityFunction, 3, {{1, -10, exact}, {2, 0, 1e-3f}});
    SeepageFunctionEditor().estimate = FunctionEstimateSettings{2, 13, -100, 20};
    EXPECT_EQ(StoreEditedFunction(2, Fields()), 1);
    ASSERT_EQ(g_functionTables[0].Count(), 3);
    const FunctionRecord& f = g_functionTables[0].Slot(3);
    EXPECT_EQ(f.number, 3);
    EXPECT_EQ(f.description, "edited");
    ASSERT_EQ(f.PointCount(), 2);
    EXPECT_EQ(f.points[0].y, exact);
    EXPECT_EQ(f.points[1].x, 0);
    EXPECT_EQ(f.fitWeight, 0.5f);
    EXPECT_EQ(f.exponent, 2.0f);
    EXPECT_EQ(EstimateOf(f).pointCount, 13);
    EXPECT_EQ(EstimateOf(f).waterContentFunction, 2);
    EXPECT_FALSE(g_functionTables[0].InUse(1));
    EXPECT_EQ(g_modified, 1);
}

// Memory that runs out anywhere while the new function is built leaves the old one as it stood.
TEST_F(FunctionStoreTest, AFunctionThatCannotBeBuiltLeavesTheStoredOneAsItWas) {
    int failures = 0;
    // Each round lets the failure strike one allocation later than the round before, so every step
    // of building the function gets its turn. Rounds whose failure point lies beyond the last
    // allocation succeed, and these must show the new function complete.
    for (int allocation = 0; allocation < 40; ++allocation) {
        SCOPED_TRACE(allocation);
        g_problem = ProblemState{};
        Stored(kWaterContentFunction, 2);
        Edit(kWaterContentFunction, 2, {{1, -5, 0.1f}, {2, -1, 0.2f}, {3, 0, 0.4f}});
        messages.clear();
        // Armed only after the set-up and switched off right after the call, so that neither the
        // helpers nor the checks, which allocate too, can run into the failure.
        FailAllocationAfter(allocation);
        const int result = StoreEditedFunction(3, Fields());
        FailAllocationAfter(-1);
        const FunctionRecord& f = g_functionTables[1].Slot(2);
        ASSERT_EQ(f.number, 2);
        if (result == 1) {
            EXPECT_EQ(f.PointCount(), 3);
            EXPECT_EQ(f.description, "edited");
            continue;
        }
        ++failures;
        EXPECT_EQ(messages, "Not enough memory available.\n");
        // Two points, a second y of 2 and the text from Stored prove that the old record was not
        // touched; a store that wrote field by field into the slot would leave a mixture.
        EXPECT_EQ(f.PointCount(), 2);
        EXPECT_EQ(f.points[1].y, 2);
        EXPECT_EQ(f.description, "stored");
        EXPECT_EQ(g_modified, 0);
    }
    // Without at least one failed round the loop would have tested nothing but the normal path.
    EXPECT_GT(failures, 0);
}

// A function may only go when no record names it, because the number in a material, node or side
// would then point at a free slot.
TEST_F(FunctionStoreTest, AnEmptiedListDeletesTheFunctionUnlessSomethingNamesIt) {
    struct Case {
        const char* name;
        int kind;
        // Flags of 0 or 1 that are multiplied by 2 below: 1 makes the record name function 2, the
        // one being deleted, and 0 makes it name none. In the case of a boundary function named by
        // node and side alike, only the node message is expected. The last case sets the flags of
        // all other kinds, since number 2 of another kind must not block the deletion.
        int materialK, materialW, nodeFunction, nodeModifier, edgeFunction, edgeModifier;
        const char* message;  // nullptr: deleted
    } cases[] = {
        {"conductivity named by a material", kConductivityFunction, 1, 0, 0, 0, 0, 0,
         "This function cannot be deleted until it is removed from the material data."},
        {"water content named by a material", kWaterContentFunction, 0, 1, 0, 0, 0, 0,
         "This function cannot be deleted until it is removed from the material data."},
        {"boundary named by a node", kBoundaryFunction, 0, 0, 1, 0, 1, 0,
         "This function cannot be deleted until it is removed from the boundary node data."},
        {"boundary named by a side", kBoundaryFunction, 0, 0, 0, 0, 1, 0,
         "This function cannot be deleted until it is removed from the boundary edge data."},
        {"modifier named by a side only", kModifierFunction, 0, 0, 0, 0, 0, 1,
         "This function cannot be deleted until it is removed from the boundary edge data."},
        {"modifier named by a node", kModifierFunction, 0, 0, 0, 1, 0, 0,
         "This function cannot be deleted until it is removed from the boundary node data."},
        {"conductivity named by nothing", kConductivityFunction, 0, 1, 1, 1, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_problem = ProblemState{};
        messages.clear();
        Stored(c.kind, 1);
        // Function 1 stays behind, so deleting function 2 has to shorten the table from 2 slots to
        // 1.
        Stored(c.kind, 2);
        MaterialRecord m;
        m.number = 1;
        m.conductivityFunction = static_cast<std::uint8_t>(c.materialK * 2);
        m.waterContentFunction = static_cast<std::uint8_t>(c.materialW * 2);
        SeepageMaterials().Slots().push_back(m);
        Node(1, kBoundaryNodalFlux, c.nodeFunction * 2, c.nodeModifier * 2);
        Edge(1, 2, c.edgeFunction * 2, c.edgeModifier * 2);
        Edit(c.kind, 2, {});
        const int result = StoreEditedFunction(0, Fields());
        if (c.message) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(messages, std::string(c.message) + "\n");
            EXPECT_TRUE(FunctionTable(c.kind)->InUse(2));
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(messages, "");
            EXPECT_EQ(FunctionTable(c.kind)->Count(), 1);  // the free slot at the end is cut off
            EXPECT_EQ(g_modified, 1);
        }
    }
    // A number that holds no function: nothing to delete, the editor closes.
    g_problem = ProblemState{};
    Edit(kModifierFunction, 7, {});
    EXPECT_EQ(StoreEditedFunction(0, Fields()), 1);
    EXPECT_EQ(g_modified, 0);
}

// Nodes carry the type of the function they name, so a new type has to reach them too. Where the
// new type cannot stand on a node, the user is asked first and the condition is taken away.
TEST_F(FunctionStoreTest, ARetypedBoundaryFunctionRetypesItsUsers) {
    struct Case {
        const char* name;
        int view;
        int opened, stored;
        int answer;  // to the question; 0: none is asked
        // After: the node's type, function and modifier; the side's function and flag; the result.
        int nodeType, nodeFunction, nodeModifier, edgeFunction, edgeFlag, result;
    } cases[] = {
        {"Q to H: the node becomes H and loses its modifier", kViewTwoDimensional, kBoundaryNodalFlux,
         kBoundaryHead, 0, kBoundaryHead, 1, 0, 0, 0, 1},
        {"H to Q: the node keeps its modifier", kViewTwoDimensional, kBoundaryHead, kBoundaryNodalFlux, 0,
         kBoundaryNodalFlux, 1, 4, 0, 0, 1},
        {"H to q outside plan view, agreed: the node loses its condition", kViewTwoDimensional, kBoundaryHead,
         kBoundaryUnitFlux, IDOK, kBoundaryNone, 0, 0, 0, 0, 1},
        {"H to q outside plan view, cancelled: nothing changes", kViewTwoDimensional, kBoundaryHead,
         kBoundaryUnitFlux, IDCANCEL, kBoundaryHead, 1, 4, 0, 0, 0},
        {"H to q in plan view: the node becomes q", kViewPlan, kBoundaryHead, kBoundaryUnitFlux, 0,
         kBoundaryUnitFlux, 1, 4, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_problem = ProblemState{};
        g_analysisView = c.view;
        messages.clear();
        answer = c.answer;
        Stored(kBoundaryFunction, 1, c.opened);
        // Modifier 4 makes a kept modifier (4) distinguishable from one that was cleared (0).
        Node(1, c.opened, 1, 4);
        Edit(kBoundaryFunction, 1, {{1, 0, 1}, {2, 1, 2}}, c.opened);
        EXPECT_EQ(StoreEditedFunction(2, Fields(c.stored)), c.result);
        // The answer of the case doubles as the sign that a question is expected; with 0 any box
        // at all fails the comparison.
        EXPECT_EQ(messages, c.answer ? "node to edge\n" : "");
        const NodeRecord& n = g_nodes.Slot(1);
        EXPECT_EQ(ScalarFields(n).boundaryType, c.nodeType);
        EXPECT_EQ(ScalarFields(n).boundaryFunction, c.nodeFunction);
        EXPECT_EQ(ScalarFields(n).modifierFunction, c.nodeModifier);
        // A cancelled question gives result 0 and must leave the function itself with the type it
        // was opened with, not only the node.
        EXPECT_EQ(g_functionTables[2].Slot(1).boundaryType, c.result ? c.stored : c.opened);
    }
}

// The reverse direction: a unit flux stands on sides, and outside plan view their end nodes carry
// its type as well. Turning it into a head takes it off the side and both ends after a question,
// while a change to the other unit flux type asks nothing.
TEST_F(FunctionStoreTest, AUnitFluxFunctionLeavesTheSidesWhenItBecomesANodeType) {
    struct Case {
        const char* name;
        int stored;
        int answer;
        int edgeFunction, edgeFlag, endType, result;
    } cases[] = {
        {"q to H, agreed: the sides lose it and their ends their q", kBoundaryHead, IDOK, 0, 0, kBoundaryNone,
         1},
        {"q to H, cancelled", kBoundaryHead, IDCANCEL, 1, 1, kBoundaryUnitFlux, 0},
        {"q to q(H=el): the sides keep it and their ends follow", kBoundaryUnitFluxElevation, 0, 1, 1,
         kBoundaryUnitFluxElevation, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_problem = ProblemState{};
        g_analysisView = kViewTwoDimensional;
        messages.clear();
        answer = c.answer;
        Stored(kBoundaryFunction, 1, kBoundaryUnitFlux);
        Node(1, kBoundaryUnitFlux, 1);
        Node(2, kBoundaryUnitFlux, 1);
        // A side from node 1 to node 2 that names function 1, which also sets its boundary flag,
        // so a change has both the side and its ends to deal with.
        Edge(1, 2, 1);
        Edit(kBoundaryFunction, 1, {{1, 0, 1}, {2, 1, 2}}, kBoundaryUnitFlux);
        EXPECT_EQ(StoreEditedFunction(2, Fields(c.stored)), c.result);
        EXPECT_EQ(messages, c.answer ? "edge to node\n" : "");
        EXPECT_EQ(ScalarFields(g_edges[0]).boundaryFunction, c.edgeFunction);
        EXPECT_EQ(ScalarFields(g_edges[0]).hasBoundary, c.edgeFlag);
        EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, c.endType);
        EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, c.endType);
    }
}

TEST_F(FunctionStoreTest, APointTheKindRefusesKeepsTheEditorOpen) {
    Edit(kModifierFunction, 1, {{1, 0, 0.5f}, {2, 1, 1.5f}});
    int checked = 0;
    // Set after Edit, because Edit resets the editor. The first row (0.5) passes and the second
    // (1.5) is refused, so two calls show that the check went through the rows in order and that
    // one refusal is enough to store nothing.
    FunctionEditor().checkPoint = [&](double&, double& y, bool report) {
        ++checked;
        EXPECT_TRUE(report);
        return y <= 1 ? 1 : 0;
    };
    EXPECT_EQ(StoreEditedFunction(2, Fields()), 0);
    EXPECT_EQ(checked, 2);
    EXPECT_FALSE(g_functionTables[3].InUse(1));
}

}  // namespace
