// The slope strength functions in the shared function editor, played headless: the kinds' point rules,
// storing, deleting a function no soil uses, and the value at zero moving the whole curve.
#include <string>
#include <utility>
#include <vector>

#include "definecore/functions/function_number_dialog.h"
#include "keyin_dialog_session.h"
#include "slope/define/functions/strength_function_editor.h"

namespace vh::slope::test {
namespace {

class StrengthFunctionTest : public KeyInDialogSession {
  protected:
    int Edit(int kind, int number, const std::string& script) {
        UseScript(script);
        return RunStrengthFunctionEditor(nullptr, problem, kind, number);
    }
    void AddFunction(int kind, int number, std::vector<std::pair<float, float>> points) {
        auto& table = kind == kShearNormalKind ? problem.shearNormalFunctions : problem.anisotropicFunctions;
        table.Slots().resize(std::max<std::size_t>(table.Slots().size(), number));
        StrengthFunctionRecord& f = table.Slot(number);
        f.number = static_cast<std::uint8_t>(number);
        f.pointCount = static_cast<int>(points.size());
        for (const auto& [x, y] : points) f.points.push_back({x, y, 0});
    }
    std::vector<std::pair<float, float>> Points(int number) const {
        std::vector<std::pair<float, float>> out;
        for (const auto& p : problem.shearNormalFunctions.Slot(number).points) out.emplace_back(p.x, p.y);
        return out;
    }
};

TEST_F(StrengthFunctionTest, OkStoresTheFunctionInItsSlot) {
    EXPECT_EQ(
        Edit(kShearNormalKind, 3,
             "set 440 Clay envelope\nset 273 1\nset 254 0\nset 255 5\nclick 241\nset 273 2\nset 254 100\n"
             "set 255 60\nclick 241\nclick 1\n"),
        1);
    EXPECT_FALSE(StepFailed()) << Log();
    ASSERT_EQ(problem.shearNormalFunctions.Count(), 3);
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
        const std::string x = point.substr(0, point.find(' ')), y = point.substr(point.find(' ') + 1);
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
    soil.secondFunction = 2;
    problem.soils.Append(soil);
    // The graph open beside the two points goes first, after the question.
    EXPECT_EQ(Edit(kShearNormalKind, 2, "click 243\nclick 1\nclick 2\n"), 0);
    EXPECT_EQ(Messages(),
              "Deleting this point will remove the View Graph window.\n"
              "This function cannot be deleted until it is removed from the soil data.\n");
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 2);

    problem.soils.Clear();
    EXPECT_EQ(Edit(kShearNormalKind, 2, "click 243\nclick 1\n"), 1);
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 1);  // the last slot goes with it

    EXPECT_EQ(Edit(kShearNormalKind, 1, "select 240 0\nclick 242\nclick 1\nclick 2\n"), 0);
    EXPECT_NE(Messages().find("Functions must contain at least two data points."), std::string::npos)
        << Log();
}

TEST_F(StrengthFunctionTest, TheShearAtZeroNormalStressMovesEveryPoint) {
    AddFunction(kShearNormalKind, 1, {{0, 8}, {10, 18}, {20, 25}});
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
    EXPECT_EQ(Messages(), "Not enough memory available.\n");
    EXPECT_EQ(problem.shearNormalFunctions.Count(), 255);
    EXPECT_EQ(problem.shearNormalFunctions.Slot(255).number, 255);
}

}  // namespace
}  // namespace vh::slope::test
