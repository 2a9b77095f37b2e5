// The KeyIn dialogs of the pore pressures: values taken back from their rows, the soils and points a
// list may hold, the piezometric lines with the soils they apply to (nothing written back before the
// dialog's own OK), and the contours with their pressures.
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "slope/define/poredialogs/piezometric_lines_dialog.h"
#include "slope/define/poredialogs/point_value_dialogs.h"
#include "slope/define/poredialogs/soil_value_dialogs.h"
#include "slope/define/poredialogs/water_pressure_dialogs.h"
#include "tests/slope/define/keyed_dialog_session.h"

using namespace vh::slope;

namespace {

class PoreDialogs : public KeyedDialogSession {
  protected:
    void SetUp() override {
        KeyedDialogSession::SetUp();
        AddPoints({{0, 10}, {10, 10}, {20, 5}, {30, 5}});
        // Soils 1, 2 and 4 (slot 3 free).
        for (int n : {1, 2, 4}) AddSoil(n);
    }
    SlopeSoilRecord& AddSoil(int number) {
        if (problem.soils.Count() < number) problem.soils.Slots().resize(static_cast<std::size_t>(number));
        SlopeSoilRecord& soil = problem.soils.Slots()[static_cast<std::size_t>(number - 1)];
        soil.number = number;
        soil.name = "Soil " + std::to_string(number);
        return soil;
    }
    SlopeSoilRecord& Soil(int number) { return problem.soils.Slots()[static_cast<std::size_t>(number - 1)]; }
};

TEST_F(PoreDialogs, RuIsStoredAsItsRowShowsIt) {
    Soil(2).ru = 0.5f;
    struct Refusal {
        const char* entries;
        const char* message;
        int focus;
    } refusals[] = {
        {"set 273 3\nset 1291 0.2\n", "Soil number does not exist.\n", 273},
        {"set 273 x\nset 1291 0.2\n", "Data value must be an integer >= 0.\n", 273},
        {"set 273 1\nset 1291 0.2.\n", "Data value must be a valid floating point number.\n", 1291},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.entries);
        UseScript(std::string(r.entries) + "click Copy\n");
        EXPECT_EQ(RunRuCoefficientsDialog(nullptr, problem), 0);
        EXPECT_EQ(Messages(), r.message);
        EXPECT_EQ(LastFocus(), r.focus);
    }

    UseScript("set 273 1\nset 1291 0.123456\nclick Copy\nclick OK\n");
    EXPECT_EQ(RunRuCoefficientsDialog(nullptr, problem), 1);
    EXPECT_FLOAT_EQ(Soil(1).ru, 0.12346f);
    EXPECT_FLOAT_EQ(Soil(2).ru, 0.5f);
    EXPECT_TRUE(problem.modified);

    UseScript("set 273 2\nset 1291 0.9\nclick Copy\nclick Cancel\n");
    EXPECT_EQ(RunRuCoefficientsDialog(nullptr, problem), 0);
    EXPECT_FLOAT_EQ(Soil(2).ru, 0.5f);
}

TEST_F(PoreDialogs, PoreAirTakesSoilsAboveZeroAndEndsWithOneEitherWay) {
    UseScript("set 273 0\nset 417 5\nclick Copy\nset 273 4\nclick Copy\nclick OK\n");
    EXPECT_EQ(RunPoreAirDialog(nullptr, problem), 1);
    EXPECT_EQ(Messages(), "Data value must be an integer > 0.\n");
    EXPECT_FLOAT_EQ(Soil(4).poreAirPressure, 5);
    UseScript("click Cancel\n");
    EXPECT_EQ(RunPoreAirDialog(nullptr, problem), 1);
}

TEST_F(PoreDialogs, RuIncludedFollowsEachRowsOwnSoil) {
    Soil(2).ruIncluded = 1;
    Soil(4).ruIncluded = 1;
    auto soils = problem.soils;
    // Row 1 of the list is soil 2, the combo's first entry "No".
    UseScript(
        "select 240 1\nselect 416 0\nclick Copy\nset 273 1\nset 1291 0.3\nselect 416 1\nclick Copy\nclick "
        "OK\n");
    EXPECT_EQ(RunRuIncludedDialog(nullptr, problem, soils), 1);
    EXPECT_EQ(soils.Slots()[0].ruIncluded, 1);
    EXPECT_FLOAT_EQ(soils.Slots()[0].ru, 0.3f);
    EXPECT_EQ(soils.Slots()[1].ruIncluded, 0);
    EXPECT_EQ(soils.Slots()[3].ruIncluded, 1);
    // Only the copy it was given changes.
    EXPECT_EQ(Soil(2).ruIncluded, 1);
}

TEST_F(PoreDialogs, GridsOfPointValuesHoldOneRowAPoint) {
    struct Case {
        int dialog;
        const char* valueField;
        std::uint8_t SlopePointRecord::*flag;
        float SlopePointRecord::*value;
    } cases[] = {
        {kKeyInGridOfHeadsDialog, "420", &SlopePointRecord::headFlag, &SlopePointRecord::head},
        {kKeyInGridOfPressuresDialog, "417", &SlopePointRecord::pressureFlag, &SlopePointRecord::pressure},
        {kKeyInGridOfRuDialog, "1291", &SlopePointRecord::ruFlag, &SlopePointRecord::ru},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string value = std::string("set ") + c.valueField + " ";
        problem.points.Slots()[3].*c.flag = 1;
        UseScript("set 273 2\n" + value + "7\nclick Copy\nset 273 2\n" + value +
                  "8.5\nclick Copy\nset 273 9\n" + value + "1\nclick Copy\nset 273 3\n" + value +
                  "1x\nclick Copy\n" +
                  // The row copied stays selected: a second selected row switches Copy off.
                  "select 240 1\nclick Copy\n");
        RunPointValueDialog(c.dialog, nullptr, problem);
        EXPECT_TRUE(StepFailed()) << "Copy is off while two rows are selected";
        EXPECT_EQ(Messages(), "Cannot find point.\nData value must be a valid floating point number.\n");

        UseScript("set 273 2\n" + value + "7\nclick Copy\nset 273 2\n" + value +
                  "8.5\nclick Copy\nclick OK\n");
        EXPECT_EQ(RunPointValueDialog(c.dialog, nullptr, problem), 1);
        EXPECT_EQ(problem.points.Slots()[1].*c.flag, 1);
        EXPECT_FLOAT_EQ(problem.points.Slots()[1].*c.value, 8.5f);
        EXPECT_EQ(problem.points.Slots()[3].*c.flag, 1);

        // An empty list clears the flag of every point.
        UseScript("select 240 0\nselect 240 1\nclick Delete\nclick OK\n");
        EXPECT_EQ(RunPointValueDialog(c.dialog, nullptr, problem), 1);
        for (const SlopePointRecord& p : problem.points.Slots()) EXPECT_EQ(p.*c.flag, 0);
    }
}

class PiezometricLines : public PoreDialogs {
  protected:
    int Run(const std::string& script) {
        UseScript(script);
        return RunPiezometricLinesDialog(nullptr, problem);
    }
    static std::string Row(int row, int point) {
        return "set 316 " + std::to_string(row) + "\nset 273 " + std::to_string(point) + "\nclick Copy\n";
    }
};

TEST_F(PiezometricLines, ALineGoesToTheSoilsChosenForIt) {
    // Line 1 to soils 1 and 4 (rows 0 and 2 of the soil list), then line 2 to soil 2.
    EXPECT_EQ(Run(Row(1, 1) + Row(2, 2) + "select 633 0\nselect 633 2\nset 220 2\n" + Row(1, 3) + Row(2, 4) +
                  "select 633 1\nclick OK\n"),
              1);
    EXPECT_EQ(Messages(), "");
    ASSERT_EQ(problem.piezometricLines.Count(), 2);
    EXPECT_EQ(problem.piezometricLines.Slots()[0].points[1], 2);
    EXPECT_EQ(problem.piezometricLines.Slots()[1].points[0], 3);
    EXPECT_EQ(Soil(1).piezometricLine, 1);
    EXPECT_EQ(Soil(2).piezometricLine, 2);
    EXPECT_EQ(Soil(4).piezometricLine, 1);
    EXPECT_TRUE(problem.modified);
}

TEST_F(PiezometricLines, AnUnusedLineIsDeletedOnlyWhenTheUserSaysSo) {
    Soil(1).piezometricLine = 1;
    problem.piezometricLines.Slots().resize(1);
    problem.piezometricLines.Slots()[0] = {1, {1, 2}};
    problem.modified = false;
    vh::definecore::g_modified = 0;
    // Line 12 gets points but no soil; soil 2 is given line 1 too.
    const std::string edits = "set 220 12\n" + Row(1, 3) + "select 220 0\nselect 633 1\n";

    // No: the dialog stays, and nothing of it has reached the problem.
    EXPECT_EQ(Run(edits + "click OK\nanswer no\nclick Cancel\n"), 0);
    EXPECT_EQ(
        Messages(),
        "Piezometric Line 12 will be deleted, since it is not applied to any soils.\\nDo you wish to delete "
        "this piezometric line?\n");
    EXPECT_EQ(problem.piezometricLines.Count(), 1);
    EXPECT_EQ(Soil(2).piezometricLine, 0);
    EXPECT_FALSE(problem.modified);
    EXPECT_EQ(vh::definecore::g_modified, 0);

    // Yes: the line goes, and the table ends with the last line a soil uses.
    EXPECT_EQ(Run(edits + "click OK\nanswer yes\n"), 1);
    EXPECT_EQ(problem.piezometricLines.Count(), 1);
    EXPECT_EQ(Soil(2).piezometricLine, 1);
}

TEST_F(PiezometricLines, SoilsKeepNoLineWithoutPointsAndMayBeNumberedBeyondFifty) {
    AddSoil(60);
    // Line 1 chosen for soil 60 (the last row) and given points; line 3 chosen for soil 1 but left empty.
    EXPECT_EQ(Run(Row(1, 1) + "select 633 3\nset 220 3\nselect 633 0\nclick OK\n"), 1);
    EXPECT_EQ(Soil(60).piezometricLine, 1);
    EXPECT_EQ(Soil(1).piezometricLine, 0);
    EXPECT_EQ(problem.piezometricLines.Count(), 1);
}

TEST_F(PiezometricLines, RowsNeedALineNumberAndNoSoilsNoDialog) {
    EXPECT_EQ(Run("set 220 x\nset 316 1\nset 273 1\nclick Copy\nclick Cancel\n"), 0);
    EXPECT_EQ(Messages(), "Data value must be an integer > 0.\n");

    problem.soils.Clear();
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(Messages(), "No soil properties defined.\n");
}

// The pressure field belongs to the contour shown: a switch leaves its value with the contour left, and
// a contour typed in anew starts with it.
TEST_F(PoreDialogs, ContoursKeepThePressureOfEachContour) {
    UseScript(
        "set 417 12.5\nset 316 1\nset 273 1\nclick Copy\nset 220 2\nset 417 20\nset 316 1\nset 273 2\n"
        "click Copy\nselect 220 0\nset 417 x\nset 220 3\nset 417 12.5\nclick OK\n");
    EXPECT_EQ(RunContourLinesDialog(nullptr, problem), 1);
    EXPECT_EQ(Messages(), "Data value must be a valid floating point number.\n");
    ASSERT_EQ(problem.pressureContours.Count(), 2);
    EXPECT_FLOAT_EQ(problem.pressureContours.Slots()[0].pressure, 12.5f);
    EXPECT_FLOAT_EQ(problem.pressureContours.Slots()[1].pressure, 20);
    EXPECT_EQ(problem.pressureContours.Slots()[1].points[0], 2);
    EXPECT_EQ(problem.pressureContours.Slots()[0].points[0], 1);
}

TEST_F(PoreDialogs, TheOptionChoosesTheWaterPressureDialog) {
    problem.settings.poreOption = PorePressureOption::None;
    UseScript("click OK\n");
    EXPECT_EQ(RunWaterPressureDialog(nullptr, problem), 0);
    problem.settings.poreOption = PorePressureOption::GridOfHeads;
    UseScript("click OK\n");
    EXPECT_EQ(RunWaterPressureDialog(nullptr, problem), 1);
    EXPECT_FALSE(StepFailed());
}

}  // namespace
