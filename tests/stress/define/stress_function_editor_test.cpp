// The stress function editors and KeyIn Functions played by a headless script as a user fills them in:
// what a typed point may hold by kind, a spring's constants kept as typed while fitted in log10, a
// boundary function numbered no higher than a node row holds, and Import Functions numbering what it
// appends after the problem's functions.
#include "stress/define/shell/stress_function_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/opensave/function_import.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/engineering_units.h"
#include "stress/define/datafile/stress_function_section.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/files/stress_problem_codes.h"
#include "tests/framework/page/dialog_view_test.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;
using vh::definecore::FunctionRecord;
using vh::definecore::g_functionTables;
using vh::definecore::g_problem;

namespace {

// The editors work on the global problem and function tables rather than on arguments, so the
// tests prepare those globals, run a script and then read the globals back.
class StressFunctionEditorTest : public DialogViewTest {
  protected:
    StressFunctionEditorTest()
        : DialogViewTest(g_strova1StringTable, VH_FIXTURES "/../../resources/strova1") {}

    void SetUp() override {
        DialogViewTest::SetUp();
        ASSERT_EQ(NewStressProblem(g_problem, vh::framework::kUnitsMetres), 1);
        // Cleared after the new problem is made, so a 1 found later was set by the editor under
        // test.
        g_problem.modified = 0;
    }

    // Kinds count from 1 and the array from 0, so kind 1 is at index 0.
    vh::framework::ProblemTable<FunctionRecord>& Table(int kind) { return g_functionTables[kind - 1]; }

    // Functions 1 .. count of the kind, two points each.
    void AddFunctions(int kind, int count) {
        // The table must be empty at the start: Append has to return n at each step, and a
        // function already there would shift the numbers. The number is stored in a byte, so count
        // must stay at 255 or below.
        for (int n = 1; n <= count; ++n) {
            FunctionRecord f;
            f.number = static_cast<std::uint8_t>(n);
            f.boundaryType = kind == kBoundaryFunction ? kNodalXForce : 0;
            f.points = {{0.0f, 1.0f}, {1.0f, 2.0f}};
            ASSERT_EQ(Table(kind).Append(std::move(f)), n);
        }
    }

    // Point(1, "0", "1e5") becomes "set 273 1", "set 254 0", "set 255 1e5" and "click 241". The
    // click comes last, once the row and both values are in their fields.
    static std::string Point(int row, const char* x, const char* y) {
        return "set 273 " + std::to_string(row) + "\nset 254 " + x + "\nset 255 " + y + "\nclick 241\n";
    }
};

TEST_F(StressFunctionEditorTest, ASpringKeepsItsConstantsAsTypedAndTakesNoCycle) {
    // Control 1017 is ticked before entry 4 is picked in 451, yet the stored cycle must be 0: the
    // tick must not carry over to a spring.
    UseScript("check 1017 1\nselect 451 4\n" + Point(1, "0", "1e5") + Point(2, "0.1", "1e6") + "click 1\n");
    EXPECT_EQ(RunStressFunctionEditor(nullptr, kBoundaryFunction, 1), 1) << Log();
    const FunctionRecord* f = Table(kBoundaryFunction).Find(1);
    ASSERT_NE(f, nullptr) << Log();
    EXPECT_EQ(f->boundaryType, kNodalXSpring);
    EXPECT_EQ(f->cycle, 0);
    ASSERT_EQ(f->points.size(), 2u);
    // A constant left in its fitted form would show here, as log10 of 1e5 is 5 and of 1e6 is 6.
    EXPECT_FLOAT_EQ(f->points[0].y, 1e5f);
    EXPECT_FLOAT_EQ(f->points[1].y, 1e6f);
    EXPECT_EQ(g_problem.modified, 1);
}

TEST_F(StressFunctionEditorTest, ATypedPointOutsideWhatItsKindHoldsIsRefused) {
    struct Case {
        const char* what;
        int kind;
        // Left empty where the editor's starting kind will do, or where the function is not a
        // boundary function.
        const char* choose;  // the boundary kind chosen first
        const char *x, *y;
        const char* message;
    };
    const Case cases[] = {
        {"a time before 0", kBoundaryFunction, "", "-1", "5", "number >= 0."},
        {"a spring constant of 0", kBoundaryFunction, "select 451 5\n", "-1", "0", "number > 0."},
        {"an H-Modulus at a P.W.P. above 0", kHModulusFunction, "", "5", "100",
         "The P.W.P. value must be negative"},
        {"an H-Modulus of 0", kHModulusFunction, "", "-5", "0", "number > 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script types one point, answers the message it should raise, then leaves with button
        // 2. The editor therefore returns 0 and function 1 must not exist, which also keeps the
        // number free for the next case.
        UseScript(std::string(c.choose) + Point(1, c.x, c.y) + "answer ok\nclick 2\n");
        EXPECT_EQ(RunStressFunctionEditor(nullptr, c.kind, 1), 0);
        EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        EXPECT_EQ(Table(c.kind).Find(1), nullptr);
    }
    // A spring's displacement may be below 0, and a B-Coefficient's pressure above it.
    UseScript("select 451 4\n" + Point(1, "-0.1", "10") + Point(2, "0.1", "20") + "click 1\n");
    // The counterpart of the refused cases: -0.1 is accepted as a spring's x, whereas -1 was
    // refused as a time, so the limits go by kind and not by field.
    EXPECT_EQ(RunStressFunctionEditor(nullptr, kBoundaryFunction, 1), 1) << Log();
    UseScript(Point(1, "5", "-1") + Point(2, "10", "1") + "click 1\n");
    EXPECT_EQ(RunStressFunctionEditor(nullptr, kBCoefficientFunction, 1), 1) << Log();
}

TEST_F(StressFunctionEditorTest, OkWithEveryPointDeletedDeletesTheFunction) {
    // An ASSERT that fails inside the helper leaves just the helper; this wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(AddFunctions(kACoefficientFunction, 2));
    // 243 empties the point list and its question is answered with OK; button 1 then confirms the
    // editor. Function 2 of 2 goes, so one is left and the problem counts as modified.
    UseScript("click 243\nanswer ok\nclick 1\n");
    EXPECT_EQ(RunStressFunctionEditor(nullptr, kACoefficientFunction, 2), 1) << Log();
    EXPECT_EQ(Table(kACoefficientFunction).Count(), 1);
    EXPECT_EQ(g_problem.modified, 1);
}

TEST_F(StressFunctionEditorTest, ABoundaryFunctionIsNumberedNoHigherThanANodeRowHolds) {
    struct Case {
        int command;
        const char* number;
        bool opens;
    };
    const Case cases[] = {
        {161, "100", false}, {161, "99", true}, {156, "100", true},  // a B-Coefficient function is no node's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " " + c.number);
        // Where the editor opens, the first click on 2 closes it and the second closes the dialog
        // that asked for the number. Where the number is refused, the message is answered instead
        // and one click on 2 is enough.
        UseScript(std::string("set 420 ") + c.number + "\nclick 1\n" +
                  (c.opens ? "click 2\n" : "answer ok\n") + "click 2\n");
        EXPECT_TRUE(RouteStressFunctionCommand(c.command));
        // The refusal is recognised by its "Not enough memory" text, so the text must be absent
        // exactly when the editor is expected to open.
        EXPECT_EQ(Log().find("Not enough memory") == std::string::npos, c.opens) << Log();
    }
}

TEST_F(StressFunctionEditorTest, ImportedBoundaryFunctionsFollowTheProblemsOwnUpToTheLargestNumber) {
    // The reader is registered globally, so it is taken out again at the end; otherwise later
    // tests would run with it.
    vh::definecore::SetFunctionSectionReader(StressFunctionSections());
    const std::string file = std::string(VH_FIXTURES) + "/stress/define/insitu_v200.stv";  // three
    struct Case {
        int held;
        int first;  // -1: refused
        int countAfter;
    };
    // The file brings three functions. With 2 held they become 3 to 5, and with 96 held they
    // become 97 to 99. With 97 held the third would be 100, so none is taken and the count stays
    // at 97.
    const Case cases[] = {{2, 3, 5}, {96, 97, 99}, {97, -1, 97}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Emptied for each case because AddFunctions needs to number from 1.
        Table(kBoundaryFunction).Clear();
        ASSERT_NO_FATAL_FAILURE(AddFunctions(kBoundaryFunction, c.held));
        UseScript("file " + file + "\nclick 520\nclick 1\nanswer ok\n");
        EXPECT_EQ(vh::definecore::ImportFunctions(nullptr, kBoundaryFunction), c.first) << Log();
        EXPECT_EQ(Table(kBoundaryFunction).Count(), c.countAfter);
        // The function that would pass 99 is named.
        EXPECT_EQ(Log().find("Not imported:") != std::string::npos, c.first < 0) << Log();
    }
    vh::definecore::SetFunctionSectionReader({});
}

}  // namespace
