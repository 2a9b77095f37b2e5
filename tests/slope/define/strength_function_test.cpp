// The slope strength functions in the shared function editor, played headless: the kinds' point rules,
// storing, deleting a function no soil uses, and the value at zero moving the whole curve.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "definecore/functions/function_number_dialog.h"
#include "framework/core/text_file.h"
#include "slope/define/functions/strength_function_editor.h"
#include "slope/define/functions/strength_function_import.h"
#include "slope/files/data_file_writer.h"
#include "tests/slope/define/keyin_dialog_session.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace vh::slope::test {
namespace {

// Keys strength functions into the shared editor by script and checks which ones the problem holds
// afterwards. Edit installs a script and opens the editor on one function, while the list and
// import tests install theirs with UseScript and call their own entry points. AddFunction writes
// functions straight into the tables as a starting state, and Points reads one back from the
// shear/normal table. In these tests the editor returns 1 when its changes are stored and 0 when
// it ends by Cancel.
class StrengthFunctionTest : public KeyInDialogSession {
  protected:
    int Edit(int kind, int number, const std::string& script) {
        // The script must be in place first, because the editor opens, plays it and closes inside
        // the next call.
        UseScript(script);
        return RunStrengthFunctionEditor(nullptr, problem, kind, number);
    }
    void AddFunction(int kind, int number, std::vector<std::pair<float, float>> points) {
        auto& table = kind == kShearNormalKind ? problem.shearNormalFunctions : problem.anisotropicFunctions;
        // The table grows to reach the numbered slot and is not cut when a smaller number follows.
        table.Slots().resize(std::max<std::size_t>(table.Slots().size(), number));
        StrengthFunctionRecord& f = table.Slot(number);
        f.number = static_cast<std::uint8_t>(number);
        f.pointCount = static_cast<int>(points.size());
        // Points are added to what the slot already holds while pointCount is set outright, so the
        // slot must be a fresh one for the two to agree.
        for (const auto& [x, y] : points) f.points.push_back({x, y, 0});
    }
    std::vector<std::pair<float, float>> Points(int number) const {
        std::vector<std::pair<float, float>> out;
        for (const auto& p : problem.shearNormalFunctions.Slot(number).points) out.emplace_back(p.x, p.y);
        return out;
    }
};

TEST_F(StrengthFunctionTest, OkStoresTheFunctionInItsSlot) {
    // A point is keyed as its number in 273, x in 254 and y in 255, and button 241 puts it in the
    // list. The final OK stores the function.
    EXPECT_EQ(
        Edit(kShearNormalKind, 3,
             "set 440 Clay envelope\nset 273 1\nset 254 0\nset 255 5\nclick 241\nset 273 2\nset 254 100\n"
             "set 255 60\nclick 241\nclick 1\n"),
        1);
    EXPECT_FALSE(StepFailed()) << Log();
    ASSERT_EQ(problem.shearNormalFunctions.Count(), 3);
    // Storing number 3 in an empty table makes three slots, and the ones in front keep number 0 as
    // unused.
    EXPECT_EQ(problem.shearNormalFunctions.Slot(1).number, 0);
    EXPECT_EQ(problem.shearNormalFunctions.Slot(3).number, 3);
    EXPECT_EQ(problem.shearNormalFunctions.Slot(3).name, "Clay envelope");
    EXPECT_EQ(Points(3), (std::vector<std::pair<float, float>>{{0, 5}, {100, 60}}));
    EXPECT_EQ(vh::definecore::g_modified, 1);
}

TEST_F(StrengthFunctionTest, PointsKeepToTheirKindsRules) {
    struct Case {
        const char* name;
        int kind;
        const char* point;  // x, y
        // Empty where the point is accepted: an inclination of exactly 90 is within the range,
        // -90.5 is outside it.
        const char* message;
    } cases[] = {
        {"a negative normal stress", kShearNormalKind, "-1 5",
         "Data value must be a valid floating point number >= 0.\n"},
        {"a negative shear stress", kShearNormalKind, "1 -5",
         "Data value must be a valid floating point number >= 0.\n"},
        {"an inclination of 90", kAnisotropicKind, "90 1", ""},
        {"an inclination of -90.5", kAnisotropicKind, "-90.5 1",
         "The inclination must be between -90 and +90 degrees.\n"},
        {"a negative factor", kAnisotropicKind, "10 -1",
         "Data value must be a valid floating point number >= 0.\n"},
        {"an x already there", kShearNormalKind, "0 7", "Functions cannot contain vertical lines.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string point = c.point;
        // Splits at the first space, so "-90.5 1" gives x "-90.5" and y "1".
        const std::string x = point.substr(0, point.find(' ')), y = point.substr(point.find(' ') + 1);
        // The point (0, 1) goes in before the one under test, so that "0 7" meets an x already
        // taken. Ending on Cancel keeps function 1 out of the problem for the next case.
        Edit(c.kind, 1,
             "set 273 1\nset 254 0\nset 255 1\nclick 241\nset 273 2\nset 254 " + x + "\nset 255 " + y +
                 "\nclick 241\nclick 2\n");
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(Messages(), c.message);
    }
    // Replacing a point by itself with a new y is no vertical line.
    Edit(kShearNormalKind, 1,
         "set 273 1\nset 254 0\nset 255 1\nclick 241\nset 273 1\nset 255 2\nclick 241\nclick 2\n");
    EXPECT_EQ(Messages(), "");
}

TEST_F(StrengthFunctionTest, AnEmptyListDeletesTheFunctionUnlessASoilUsesIt) {
    AddFunction(kShearNormalKind, 1, {{0, 1}, {1, 2}});
    AddFunction(kShearNormalKind, 2, {{0, 1}, {1, 2}});
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.model = StrengthModel::ShearNormalFunction;
    // The soil refers to function 2 through this field, and that use is what has to block the
    // deletion.
    soil.secondFunction = 2;
    problem.soils.Append(soil);
    // The graph open beside the two points goes first, after the question.
    EXPECT_EQ(Edit(kShearNormalKind, 2, "click 243\nclick 1\nclick 2\n"), 0);
    // The first text comes from emptying the list, the second from OK. The refusal leaves the
    // editor open, so the script needs the closing Cancel, and the result is 0.
    EXPECT_EQ(Messages(),
              "Deleting this point will remove the View Graph window.\n"
              "This function cannot be deleted until it is removed from the soil data.\n");
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 2);

    // With the soil gone nothing refers to function 2, and the same steps now delete it.
    problem.soils.Clear();
    EXPECT_EQ(Edit(kShearNormalKind, 2, "click 243\nclick 1\n"), 1);
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 1);  // the last slot goes with it

    // Removing one of two points leaves a list that is neither empty, which would delete the
    // function, nor long enough to store, so OK is refused.
    EXPECT_EQ(Edit(kShearNormalKind, 1, "select 240 0\nclick 242\nclick 1\nclick 2\n"), 0);
    EXPECT_NE(Messages().find("Functions must contain at least two data points."), std::string::npos)
        << Log();
}

TEST_F(StrengthFunctionTest, TheShearAtZeroNormalStressMovesEveryPoint) {
    AddFunction(kShearNormalKind, 1, {{0, 8}, {10, 18}, {20, 25}});
    // Raising the shear at zero from 8 to 10 adds 2 to each y: 18 becomes 20 and 25 becomes 27.
    // The x values stay.
    EXPECT_EQ(Edit(kShearNormalKind, 1, "set 434 10\nclick 1\n"), 1);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(Points(1), (std::vector<std::pair<float, float>>{{0, 10}, {10, 20}, {20, 27}}));
}

TEST_F(StrengthFunctionTest, FunctionNumbersStopAt255) {
    UseScript(
        "set 420 256\nclick 1\nset 420 255\nclick 1\nset 273 1\nset 254 0\nset 255 1\nclick 241\nset 273 2\n"
        "set 254 1\nset 255 1\nclick 241\nclick 1\nclick 2\n");
    RunStrengthFunctionList(nullptr, problem, kShearNormalKind);
    EXPECT_FALSE(StepFailed()) << Log();
    // The one message answers 256. The script then goes on with 255 and stores a function of two
    // points under it.
    EXPECT_EQ(Messages(), "Not enough memory available.\n");
    // The count is that of the slots, so one function numbered 255 makes 255 of them.
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 255);
    EXPECT_EQ(problem.shearNormalFunctions.Slot(255).number, 255);
}

// Another slope data file with five shear/normal functions, "f1" to "f5", saved by the program's writer.
std::string WriteFileWithFunctions(const std::string& folder) {
    SlopeProblem other;
    NewSlopeProblem(other, 1);
    for (int n = 1; n <= 5; ++n) {
        StrengthFunctionRecord f;
        f.number = static_cast<std::uint8_t>(n);
        f.name = "f" + std::to_string(n);
        // Function n runs from (0, n) to (1, n + 1), so its points tell which one was read back.
        f.points = {{0, static_cast<float>(n), 0}, {1, static_cast<float>(n + 1), 0}};
        f.pointCount = 2;
        other.shearNormalFunctions.Append(f);
    }
    const std::string path = folder + "/other.brv";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor it was given is closed.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(WriteSlopeDataFile(writer, other), 1);
        EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
    }
    ::close(fd);
    return path;
}

TEST_F(StrengthFunctionTest, ImportedFunctionsAreAppendedUnderNewNumbers) {
    const std::string folder = vh::test::MakeTestFolder("slopefunctions_");
    const std::string path = WriteFileWithFunctions(folder);
    for (int n = 1; n <= 3; ++n) AddFunction(kShearNormalKind, n, {{0, 0}, {1, 1}});
    // Rows count from 0, so 1 and 4 pick "f2" and "f5".
    UseScript("select 240 1\nselect 240 4\nclick 1\n");
    // Three functions are already there, so the two imported ones become 4 and 5. The result 4 is
    // the first new number.
    EXPECT_EQ(ImportStrengthFunctionsFrom(nullptr, problem, kShearNormalKind, path), 4);
    EXPECT_FALSE(StepFailed()) << Log();
    ASSERT_EQ(problem.shearNormalFunctions.Count(), 5);
    EXPECT_EQ(problem.shearNormalFunctions.Slot(4).name, "f2");
    EXPECT_EQ(problem.shearNormalFunctions.Slot(5).name, "f5");
    EXPECT_EQ(problem.shearNormalFunctions.Slot(5).number, 5);
    EXPECT_EQ(Points(5), (std::vector<std::pair<float, float>>{{0, 5}, {1, 6}}));

    // None of the other kind in the file; a damaged file is named with its line, not as empty.
    UseScript("");
    EXPECT_EQ(ImportStrengthFunctionsFrom(nullptr, problem, kAnisotropicKind, path), -1);
    EXPECT_EQ(Messages(), "No anisotropic functions contained in " + path + "\n");
    std::string damaged = vh::test::ReadWholeFile(path);
    // Overwrites the start of the first function record with a malformed line. Were the text not
    // found, replace would throw, so the test cannot pass on an undamaged file.
    damaged.replace(damaged.find(" SFUNCTION"), 20, " SFUNCTION  x\r\n");
    vh::test::WriteWholeFile(path, damaged);
    UseScript("");
    EXPECT_EQ(ImportStrengthFunctionsFrom(nullptr, problem, kShearNormalKind, path), -1);
    // Searching backwards from position 0 compares only the beginning, since the details that
    // follow are not pinned here.
    EXPECT_EQ(Messages().rfind("Cannot read file.", 0), 0u) << Messages();
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 5);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vh::slope::test
