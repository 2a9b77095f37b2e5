// The slope program's analysis settings dialogs played headless: what each shows of the problem, what it
// refuses, what OK stores and what Cancel leaves.
#include <array>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "slope/define/analysis/analysis_method_dialogs.h"
#include "slope/define/analysis/slope_analysis_control.h"
#include "slope/define/analysis/slope_project_id.h"
#include "tests/slope/define/keyin_dialog_session.h"

namespace vh::slope::test {
namespace {

using Lambdas = std::array<float, kLambdaValueCount>;

// Checks the project ID, analysis method, side function, lambda and analysis control dialogs by
// playing scripts of clicks and typed values against the fixture's shared problem. A test sets up
// the problem, runs a dialog with a script, then compares the result (1 after OK, 0 after Cancel),
// the stored settings, the messages shown and the g_modified flag. StepFailed reports a step that
// could not be carried out, which some tests expect because it shows that a field is closed. The
// problem keeps its state between runs inside one test, so table tests set the fields they depend
// on again for each case.
class ProjectIdTest : public KeyInDialogSession {};

// Builds the project's rows straight from the problem, with no dialog open. The cases fix where a
// seismic coefficient starts to count: a vertical one of 0.000001 is listed as "Vertical", while
// 0.0000001 and a negative -0.2 both count as none. They also show the file name cut from its path
// after either kind of slash, with its case kept, and an empty path listed as "(untitled)".
TEST_F(ProjectIdTest, ListsTheSlopeSettings) {
    struct Case {
        const char* name;
        AnalysisMethod method;
        int direction;
        PorePressureOption pore;
        TensionCrackOption crack;
        float horizontal, vertical;
        const char* path;
        std::vector<std::string> values;
    } cases[] = {
        {"defaults, untitled",
         AnalysisMethod::Bishop,
         0,
         PorePressureOption::PiezometricLines,
         TensionCrackOption::None,
         0,
         0,
         "",
         {"(untitled)", "Bishop (with Ordinary & Janbu)", "Left to Right", "Piezometric Lines / Ru", "(none)",
          "(none)"}},
        {"stress method, both coefficients",
         AnalysisMethod::FiniteElementStress,
         1,
         PorePressureOption::StressPressures,
         TensionCrackOption::Line,
         0.1f,
         0.05f,
         "/p/slope.brv",
         {"slope.brv", "Finite Element Stress", "Right to Left", "Strova Pressures", "Tension Crack Line",
          "Horizontal and Vertical"}},
        {"a negative coefficient counts as none",
         AnalysisMethod::GeneralLimitEquilibrium,
         0,
         PorePressureOption::None,
         TensionCrackOption::Angle,
         -0.2f,
         0.0000001f,
         "c:\\old\\DAM.BRV",
         {"DAM.BRV", "GLE", "Left to Right", "(none)", "Tension Crack Angle", "(none)"}},
        {"vertical only",
         AnalysisMethod::Spencer,
         0,
         PorePressureOption::GridOfRu,
         TensionCrackOption::None,
         0,
         0.000001f,
         "x.brv",
         {"x.brv", "Spencer", "Left to Right", "Grid of Ru Coefficients", "(none)", "Vertical"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem.settings.method = c.method;
        problem.settings.direction = c.direction;
        problem.settings.poreOption = c.pore;
        problem.tensionCrack.option = c.crack;
        // The horizontal coefficient goes into the first of the four values and the vertical into
        // the third; the other two stay 0, so they cannot affect the row.
        problem.settings.seismic = {c.horizontal, 0, c.vertical, 0};
        // Slip option, date and time are the same in each case, which is why their rows are
        // written out below instead of coming from the table.
        problem.settings.slipOption = SlipSurfaceOption::BlockSpecified;
        problem.settings.savedDate = "26/12/15";
        problem.settings.savedTime = "10:11:12";
        // Each row is a label, a tab and a value. The whole vector is compared, so the order of
        // the rows and their number matter as much as the texts.
        const std::vector<std::string> expected = {"File Name\t" + c.values[0],
                                                   "Last Saved Date\t26/12/15",
                                                   "Last Saved Time\t10:11:12",
                                                   "Analysis Method\t" + c.values[1],
                                                   "Direction of Slip Movement\t" + c.values[2],
                                                   "Slip Surface Option\tBlock Specified",
                                                   "P.W.P. Option\t" + c.values[3],
                                                   "Tension Crack Option\t" + c.values[4],
                                                   "Seismic Coefficient\t" + c.values[5]};
        EXPECT_EQ(SlopeProjectSettingsRows(problem, c.path), expected);
    }
}

// Opens the dialog directly instead of through Run, because the test has to look at the open
// dialog and its disabled frame before any step is played. Play then works on the dialog that is
// already open.
TEST_F(ProjectIdTest, OkStoresTheFieldsIntoTheSlopeProblemAndCancelKeepsThem) {
    vh::Window* frame = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{0, 0, 400, 300});
    vh::framework::g_frameWindow = frame;
    problem.settings.description = "Cut slope";
    vh::Dialog* dialog = OpenSlopeProjectIdDialog(frame, problem);
    ASSERT_NE(dialog, nullptr);
    // The frame is disabled while the dialog is open and must be enabled again after OK, or the
    // main window would stay dead to input.
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_EQ(vh::GetDlgItemText(dialog, 350), "Cut slope");
    // Nine rows, the same number that SlopeProjectSettingsRows returns in the test above.
    EXPECT_EQ(vh::GetDlgItem(dialog, 240)->Count(), 9);
    // Ninety characters go into the comments field, and the stored text is expected to be cut to
    // kDescriptionMaxChars, while the short description is stored whole.
    Play("set 350 Cut slope, stage 2\nset 351 " + std::string(90, 'c') + "\nclick 1\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(problem.settings.description, "Cut slope, stage 2");
    EXPECT_EQ(problem.settings.comments, std::string(kDescriptionMaxChars, 'c'));
    EXPECT_EQ(vh::definecore::g_modified, 1);
    EXPECT_TRUE(frame->IsEnabled());

    // Cleared after the OK above set it, so that a 0 after Cancel shows that Cancel itself did not
    // mark the problem as modified.
    vh::definecore::g_modified = 0;
    OpenSlopeProjectIdDialog(frame, problem);
    Play("set 350 Other\nclick 2\n");
    EXPECT_EQ(problem.settings.description, "Cut slope, stage 2");
    EXPECT_EQ(vh::definecore::g_modified, 0);
    // Both pointers are global and outlive this test; cleared, they cannot lead a later test to
    // this test's windows.
    vh::framework::g_frameWindow = nullptr;
    vh::framework::g_modelessDialog = nullptr;
}

class AnalysisMethodTest : public KeyInDialogSession {};

// Plays the whole chain that starts at the method dialog. Each dialog in it needs its own "click
// 1": Spencer ends after one, Morgenstern-Price adds the side function dialog, and GLE adds side
// function and lambdas, so it takes three. Entering GLE from Bishop gives a constant function and
// lambdas from 0.05 to 0.4, negated when direction is 1; entering it from GLE keeps what was
// there.
TEST_F(AnalysisMethodTest, EachMethodSetsItsSideFunctionAndLambdas) {
    struct Case {
        const char* name;
        AnalysisMethod before;
        int direction;
        const char* script;  // from the method dialog's choice to the end of the chain
        AnalysisMethod method;
        SideFunctionOption side;
        Lambdas lambdas;
    } cases[] = {
        {"Spencer",
         AnalysisMethod::Bishop,
         0,
         "click 1462\nclick 1\n",
         AnalysisMethod::Spencer,
         SideFunctionOption::Constant,
         {0, 999, 0, 0, 0, 0}},
        {"GLE left to right",
         AnalysisMethod::Bishop,
         0,
         "click 1464\nclick 1\nclick 1\nclick 1\n",
         AnalysisMethod::GeneralLimitEquilibrium,
         SideFunctionOption::Constant,
         {0, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f}},
        {"GLE right to left",
         AnalysisMethod::Bishop,
         1,
         "click 1464\nclick 1\nclick 1\nclick 1\n",
         AnalysisMethod::GeneralLimitEquilibrium,
         SideFunctionOption::Constant,
         {0, -0.05f, -0.1f, -0.2f, -0.3f, -0.4f}},
        {"GLE again keeps its lambdas",
         AnalysisMethod::GeneralLimitEquilibrium,
         0,
         "click 1464\nclick 1\nclick 1\nclick 1\n",
         AnalysisMethod::GeneralLimitEquilibrium,
         SideFunctionOption::HalfSine,
         {0, 0.5f, 0, 0, 0, 0}},
        {"Morgenstern-Price with a half-sine",
         AnalysisMethod::Bishop,
         0,
         "click 1463\nclick 1\nclick 1372\nclick 1\n",
         AnalysisMethod::MorgensternPrice,
         SideFunctionOption::HalfSine,
         {0, 999, 0, 0, 0, 0}},
        {"Corps of Engineers #2",
         AnalysisMethod::Spencer,
         0,
         "click 1466\nclick 1\n",
         AnalysisMethod::CorpsOfEngineers2,
         SideFunctionOption::CorpsOfEngineers2,
         {0, 1, 0, 0, 0, 0}},
        {"Lowe-Karafiath",
         AnalysisMethod::Bishop,
         0,
         "click 1467\nclick 1\n",
         AnalysisMethod::LoweKarafiath,
         SideFunctionOption::LoweKarafiath,
         {0, 1, 0, 0, 0, 0}},
        {"Bishop clears",
         AnalysisMethod::Spencer,
         0,
         "click 1461\nclick 1\n",
         AnalysisMethod::Bishop,
         SideFunctionOption::Constant,
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem.settings.method = c.before;
        problem.settings.direction = c.direction;
        // Half-sine and a lambda of 0.5 are the marks of untouched settings. The case that goes
        // from GLE to GLE must still show both, while a switch from Bishop to GLE must replace
        // them with the constant function and its own lambdas.
        problem.settings.sideFunction = SideFunctionOption::HalfSine;
        problem.settings.lambda = {0, 0.5f, 0, 0, 0, 0};
        // The problem is reused from case to case, so the flag has to be cleared for the check at
        // the end to speak for this case alone.
        vh::definecore::g_modified = 0;
        EXPECT_EQ(Run(RunAnalysisMethodDialog, c.script), 1);
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(problem.settings.method, c.method);
        EXPECT_EQ(problem.settings.sideFunction, c.side);
        EXPECT_EQ(problem.settings.lambda, c.lambdas);
        EXPECT_EQ(vh::definecore::g_modified, 1);
    }
}

// By the time of the last Cancel, earlier dialogs in the chain have already been closed with OK,
// so the method, side function, points and lambdas must all be restored together. The second half
// covers settings that the dialog cannot show as they are.
TEST_F(AnalysisMethodTest, CancelPutsBackEverythingTheChainSet) {
    problem.settings.method = AnalysisMethod::Spencer;
    problem.settings.lambda = {0, 999, 0, 0, 0, 0};
    problem.tensionCrack.option = TensionCrackOption::Angle;
    // A copy, not a reference: the dialogs edit problem.settings in place, and the comparison
    // needs the values from before the run.
    const SlopeProblemSettings before = problem.settings;
    // GLE with a trapezoidal function whose points are typed and stored, the lambdas cancelled, then the
    // method dialog.
    EXPECT_EQ(Run(RunAnalysisMethodDialog,
                  "click 1464\nclick 1\nclick 1374\nclick 1\nset 503 0.8\nclick 1\nclick 2\nclick 2\n"),
              0);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(problem.settings.method, before.method);
    EXPECT_EQ(problem.settings.sideFunction, before.sideFunction);
    EXPECT_EQ(problem.settings.sidePoints, before.sidePoints);
    EXPECT_EQ(problem.settings.lambda, before.lambda);
    // The points were stored by an OK inside the chain, yet the flag must stay 0, because the
    // chain as a whole was cancelled.
    EXPECT_EQ(vh::definecore::g_modified, 0);

    // The stress method without a mesh shows as Bishop, but stays when cancelled; the crack likewise.
    problem.settings.method = AnalysisMethod::FiniteElementStress;
    // Cancel must not write back the Bishop that the dialog displays in place of the stress
    // method; the run after it shows that OK does write it.
    EXPECT_EQ(Run(RunAnalysisMethodDialog, "click 2\n"), 0);
    EXPECT_EQ(problem.settings.method, AnalysisMethod::FiniteElementStress);
    EXPECT_EQ(Run(RunAnalysisMethodDialog, "click 1\n"), 1);
    EXPECT_EQ(problem.settings.method, AnalysisMethod::Bishop);
    // Bishop leaves the tension crack alone. The stress method, chosen with a mesh in the next
    // test, clears it.
    EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::Angle);
}

// Cancel in a follow-up dialog returns to the method dialog instead of ending the chain. In the
// script, "click 2" closes the side function dialog, the next "click 1" is the method dialog's OK
// again, and the last one accepts the side function.
TEST_F(AnalysisMethodTest, ACancelledFollowUpKeepsTheMethodDialogOpen) {
    // Side function cancelled, then the method dialog's OK again runs it to the end.
    EXPECT_EQ(Run(RunAnalysisMethodDialog, "click 1463\nclick 1\nclick 2\nclick 1\nclick 1\n"), 1);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(problem.settings.method, AnalysisMethod::MorgensternPrice);

    problem.settings.method = AnalysisMethod::FiniteElementStress;
    // With a mesh present the stress method is shown as itself, so a plain OK keeps it instead of
    // falling back to Bishop.
    problem.meshPresent = true;
    problem.tensionCrack.option = TensionCrackOption::Line;
    EXPECT_EQ(Run(RunAnalysisMethodDialog, "click 1\n"), 1);
    EXPECT_EQ(problem.settings.method, AnalysisMethod::FiniteElementStress);
    // OK with the stress method removes the crack option, here Line, although the script never
    // touched it.
    EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::None);
}

// Edits are numbered by point and coordinate: 500 + 2 * point, plus 1 for the second value. So 505
// is the second value of point 2, and 517 that of point 8. The table samples which edits each
// function leaves open; for the clipped sine 501 is open, while 500, 502 and 504 are closed.
TEST_F(AnalysisMethodTest, SideFunctionValuesOfferTheFunctionsFreePoints) {
    struct Case {
        SideFunctionOption side;
        int edit;
        bool open;
    } cases[] = {
        {SideFunctionOption::ClippedSine, 500, false},
        {SideFunctionOption::ClippedSine, 501, true},
        {SideFunctionOption::ClippedSine, 502, false},
        {SideFunctionOption::ClippedSine, 504, false},
        {SideFunctionOption::Trapezoidal, 505, true},
        {SideFunctionOption::Trapezoidal, 506, false},
        {SideFunctionOption::Trapezoidal, 508, false},
        {SideFunctionOption::FullySpecified, 500, false},
        {SideFunctionOption::FullySpecified, 517, true},
        {SideFunctionOption::FiniteElementBased, 500, true},
        {SideFunctionOption::FiniteElementBased, 504, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + " " + std::to_string(c.edit));
        problem.settings.sideFunction = c.side;
        // The script ends in Cancel, so the result is 0 whether or not the edit is open; only the
        // failed "set" tells the two apart. Cancel also keeps the typed 1 out of the next case.
        EXPECT_EQ(Run(RunSideFunctionValuesDialog, "set " + std::to_string(c.edit) + " 1\nclick 2\n"), 0);
        EXPECT_EQ(StepFailed(), !c.open) << Log();
    }
}

// Choosing a function other than the stored one loads its default points, and choosing the stored
// one again leaves its points alone. The test tells these apart by the second value of point 2,
// which is 1.0 by default and 0.8 once edited.
TEST_F(AnalysisMethodTest, ANewSideFunctionStartsFromItsDefaultPoints) {
    // Trapezoidal from constant: the defaults shown, one typed; a bad number keeps the values dialog open.
    EXPECT_EQ(Run(RunSideFunctionDialog, "click 1374\nclick 1\nset 505 x\nclick 1\nset 505 0.8\nclick 1\n"),
              1);
    // Typing "x" is not itself a failed step: the text is accepted by the field and refused only
    // at OK, which gives exactly one message.
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(Messages(), "Data value must be a valid floating point number.\n");
    using Points = decltype(problem.settings.sidePoints);
    Points expected{};
    expected[0] = {0, 0};
    expected[1] = {0.25f, 1.0f};
    expected[2] = {0.75f, 1.0f};
    expected[3] = {1.0f, 0};
    // Edit 505 is the second value of point 2 (500 + 2 * 2 + 1), so the typed 0.8 replaces the
    // default 1.0 there and nowhere else.
    expected[2][1] = 0.8f;
    EXPECT_EQ(problem.settings.sidePoints, expected);

    // The same function again keeps the edited points; another and back brings the defaults back.
    EXPECT_EQ(Run(RunSideFunctionDialog, "click 1374\nclick 1\nclick 1\n"), 1);
    EXPECT_FLOAT_EQ(problem.settings.sidePoints[2][1], 0.8f);
    // The half-sine needs a single OK, as no values dialog follows it. Passing through it makes
    // trapezoidal a new choice in the next run.
    EXPECT_EQ(Run(RunSideFunctionDialog, "click 1372\nclick 1\n"), 1);
    EXPECT_EQ(Run(RunSideFunctionDialog, "click 1374\nclick 1\nclick 1\n"), 1);
    EXPECT_FLOAT_EQ(problem.settings.sidePoints[2][1], 1.0f);
}

// Calls the check directly. One lambda with the right sign is enough: with direction 0, {0, -1,
// 0.1, ...} passes because of the 0.1, while {0, -1, 0, ...} is refused. Zero counts as neither
// sign, so direction 1 needs at least one value below 0. Methods other than GLE pass even with all
// zeros.
TEST_F(AnalysisMethodTest, GleLambdasMustLeanTheWayTheSoilMoves) {
    struct Case {
        const char* name;
        AnalysisMethod method;
        int direction;
        Lambdas lambdas;
        int result;
        const char* message;
    } cases[] = {
        {"left to right, one positive",
         AnalysisMethod::GeneralLimitEquilibrium,
         0,
         {0, -1, 0.1f, 0, 0, 0},
         1,
         ""},
        {"left to right, none positive",
         AnalysisMethod::GeneralLimitEquilibrium,
         0,
         {0, -1, 0, 0, 0, 0},
         0,
         "All lambda values should not be negative when the direction of movement is from left to "
         "right.\\nChoose KeyIn Analysis Control to change the direction of movement.\n"},
        {"right to left, none negative",
         AnalysisMethod::GeneralLimitEquilibrium,
         1,
         {0, 0.1f, 0, 0, 0, 0},
         0,
         "All lambda values should not be positive when the direction of movement is from right to "
         "left.\\nChoose KeyIn Analysis Control to change the direction of movement.\n"},
        {"right to left, one negative",
         AnalysisMethod::GeneralLimitEquilibrium,
         1,
         {0, 0, 0, 0, 0, -2},
         1,
         ""},
        {"another method is not checked", AnalysisMethod::Spencer, 0, {0, 0, 0, 0, 0, 0}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem.settings.method = c.method;
        problem.settings.direction = c.direction;
        problem.settings.lambda = c.lambdas;
        UseScript("");
        EXPECT_EQ(CheckGleLambdaSigns(nullptr, problem, kMsgLambdaSignsForLambdas), c.result);
        // Each case expects its own message only, and an empty text where the check passes, so a
        // message left from the case before would fail here.
        EXPECT_EQ(Messages(), c.message);
    }
}

// The sign check that returns 0 on its own does not block this dialog: OK shows the warning, still
// returns 1 and stores the values.
TEST_F(AnalysisMethodTest, LambdaValuesWarnButStore) {
    problem.settings.method = AnalysisMethod::GeneralLimitEquilibrium;
    problem.settings.lambda = {0, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f};
    // GLE's first value is not the user's.
    EXPECT_EQ(Run(RunLambdaValuesDialog, "set 500 3\nclick 2\n"), 0);
    EXPECT_TRUE(StepFailed());
    // Lambda edits go up in steps of two, so 502 holds lambda[1] and 510 holds lambda[5]. All five
    // are made negative, which leaves no positive value and brings up the left-to-right warning.
    EXPECT_EQ(Run(RunLambdaValuesDialog,
                  "set 502 -0.1\nset 504 -0.2\nset 506 -0.3\nset 508 -0.4\nset 510 -0.5\nclick 1\n"),
              1);
    EXPECT_EQ(problem.settings.lambda, (Lambdas{0, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f}));
    EXPECT_NE(Messages().find("All lambda values should not be negative"), std::string::npos);
}

class AnalysisControlTest : public KeyInDialogSession {};

// Changes many of the dialog's fields in one run, so that a value stored into the wrong setting
// shows up. The option lists are chosen by position, counted from 0: entry 2 of list 1300 is Block
// Specified, entry 4 of 1290 is the grid of heads, and entry 2 of 1305 is the crack line.
TEST_F(AnalysisControlTest, OkStoresTheChosenOptions) {
    problem.settings.method = AnalysisMethod::GeneralLimitEquilibrium;
    problem.settings.lambda = {0, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Run(RunSlopeAnalysisControlDialog,
                  "check 1071 1\nset 372 500\nset 280 40\nset 371 0.001\nclick 265\nselect 1300 2\n"
                  "select 1290 4\nset 5558 0.3\nselect 1305 2\nclick 1\n"),
              1);
    EXPECT_FALSE(StepFailed()) << Log();
    const SlopeProblemSettings& s = problem.settings;
    EXPECT_EQ(s.probabilistic, 1);
    EXPECT_EQ(s.monteCarloTrials, 500);
    EXPECT_EQ(s.slices, 40);
    EXPECT_FLOAT_EQ(s.tolerance, 0.001f);
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.slipOption, SlipSurfaceOption::BlockSpecified);
    EXPECT_EQ(s.poreOption, PorePressureOption::GridOfHeads);
    // The deviation's place is the list position less one, because "(none)" at position 0 has no
    // place of its own: entry 4 was selected, so 0.3 lands at index 3.
    EXPECT_EQ(s.poreDeviations, (std::array<float, kPoreDeviationCount>{0, 0, 0, 0.3f, 0, 0}));
    EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::Line);
    EXPECT_EQ(vh::definecore::g_modified, 1);
    // The lambdas lean left to right while the soil now moves right to left: a warning, stored anyway.
    EXPECT_NE(Messages().find("all GLE lambda values are positive"), std::string::npos);
}

TEST_F(AnalysisControlTest, EachOptionKeepsItsOwnHeadDeviation) {
    // Head deviations are tested with the probabilistic analysis switched on, and with six
    // different values, so that a write to the wrong place is visible.
    problem.settings.probabilistic = 1;
    problem.settings.poreDeviations = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    // Typed under one option, then another chosen: only the one chosen at OK takes the typed value.
    EXPECT_EQ(
        Run(RunSlopeAnalysisControlDialog, "select 1290 1\nset 5558 9\nselect 1290 3\nset 5558 7\nclick 1\n"),
        1);
    // The 9 typed under entry 1 is dropped and index 0 keeps 0.1; the 7 typed under entry 3 goes
    // to index 2. The other values are untouched.
    EXPECT_EQ(problem.settings.poreDeviations,
              (std::array<float, kPoreDeviationCount>{0.1f, 0.2f, 7, 0.4f, 0.5f, 0.6f}));
    // "(none)" has no deviation: the field is greyed.
    EXPECT_EQ(Run(RunSlopeAnalysisControlDialog, "select 1290 0\nset 5558 1\nclick 2\n"), 0);
    EXPECT_TRUE(StepFailed());
}

// Each script presses OK on input that must be refused. The refusal shows one message, leaves the
// dialog open and stores nothing. An empty number of trials is refused like zero, and a crack
// angle is refused both without the Grid and Radius option and beside an active angle of the grid.
TEST_F(AnalysisControlTest, RefusesWhatTheAnalysisCannotTake) {
    struct Case {
        const char* name;
        const char* script;
        int activeAngle;
        const char* message;
    } cases[] = {
        {"crack angle with specified slips", "select 1300 1\nselect 1305 1\nclick 1\n", 0,
         "A tension crack angle can only be used when specifying slip surfaces using the Grid and Radius "
         "option.\n"},
        {"crack angle beside the grid's angle", "select 1305 1\nclick 1\n", 1,
         "A tension crack angle cannot be specified when a Grid and Radius angle is already defined on the "
         "same "
         "side.\n"},
        {"no trials", "check 1071 1\nset 372 \nclick 1\n", 0,
         "Number of Monte Carlo Trials must be greater than 0.\n"},
        {"no slices", "set 280 0\nclick 1\n", 0, "Data value must be an integer > 0.\n"},
        {"negative tolerance", "set 371 -1\nclick 1\n", 0,
         "Data value must be a valid floating point number >= 0.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, not only where it is 1, because the problem carries over and an active
        // angle left behind could bring up a different message.
        problem.grid.useActiveAngle = c.activeAngle;
        vh::definecore::g_modified = 0;
        // The added "click 2" closes the dialog that the refused OK left open. Had the OK been
        // accepted, the result would be 1 instead of 0.
        EXPECT_EQ(Run(RunSlopeAnalysisControlDialog, std::string(c.script) + "click 2\n"), 0);
        EXPECT_EQ(Messages(), c.message);
        // The first case selects another slip option and a crack angle before its OK, so finding
        // the initial options here shows that the refused OK did not store part of the input.
        EXPECT_EQ(problem.settings.slipOption, SlipSurfaceOption::GridAndRadius);
        EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::None);
        EXPECT_EQ(vh::definecore::g_modified, 0);
    }
}

// Without a mesh the dialog shows "(none)" for a pressure option that depends on one. Cancel keeps
// the stored option, while OK replaces it with what is shown.
TEST_F(AnalysisControlTest, AMeshsPressuresWithoutTheMeshShowAsNoneAndStayWhenCancelled) {
    problem.settings.poreOption = PorePressureOption::SeepageHeads;
    EXPECT_EQ(Run(RunSlopeAnalysisControlDialog, "click 2\n"), 0);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::SeepageHeads);
    EXPECT_EQ(vh::definecore::g_modified, 0);
    EXPECT_EQ(Run(RunSlopeAnalysisControlDialog, "click 1\n"), 1);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::None);

    problem.meshPresent = true;
    // With the mesh present, a mesh-based option can be chosen and stored: entry 8 of the list is
    // the stress pressures.
    EXPECT_EQ(Run(RunSlopeAnalysisControlDialog, "select 1290 8\nclick 1\n"), 1);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::StressPressures);
}

}  // namespace
}  // namespace vh::slope::test
