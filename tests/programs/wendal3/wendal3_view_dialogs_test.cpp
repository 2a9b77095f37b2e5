// Wendal CONTOUR's Preferences, Element Regions and Draw Vectors dialogs driven on the headless interface
// over a small solved problem: two square elements of two materials whose step has a head file.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/contours/level_choice.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/vectors/draw_vectors_dialog.h"
#include "contourcore/vectors/vector_scale.h"
#include "contourcore/viewdialogs/draw_contours_dialog.h"
#include "contourcore/viewdialogs/element_regions_dialog.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/format.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/files/result_file_layouts.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

// Drives the dialogs from a script of user steps and reads the results back from global state and
// the session log. StartWithProblem starts the program, fills g_resultProblem and loads its one
// step from a head file that WriteHeads has just written. Run then routes a menu command and plays
// the rest of the script. Settings, contours, fonts and text labels are globals, so a test sets
// them after the start and before the command, and reads them again afterwards. The Draw Vectors
// and Draw Contours fixtures below build on this one and add their own starting values.
class Wendal3ViewDialogs : public Wendal3Session {
  protected:
    // Starts the program with the script, then puts in the problem: nodes 1-3 along y = 0 and 4-6 along
    // y = 1, element 1 (material 1) on the left, element 2 (material 2) on the right, a third material
    // slot without a number; the head of node n is 10 n. The step is loaded with its head file read.
    void StartWithProblem(const std::string& script) {
        Start(script);
        SetDataFilePath(folder_ + "/dam.wnd");
        ResultProblem& p = g_resultProblem;
        const float xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
        p.nodes.clear();
        // Node numbers count from 1 while the vector counts from 0, so node n sits at index n - 1.
        for (int i = 0; i < 6; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
        // The corners run counter-clockwise: 1 (0,0), 2 (1,0), 5 (1,1), 4 (0,1). The two elements
        // share the side between nodes 2 and 5.
        p.elements = {ResultElement{1, {1, 2, 5, 4}, 0, 0, 1, 4}, ResultElement{2, {2, 3, 6, 5}, 0, 0, 2, 4}};
        p.materials.assign(3, ResultMaterial{});
        for (int m = 0; m < 2; ++m) {
            p.materials[m].number = static_cast<std::uint8_t>(m + 1);
            p.materials[m].model = 1;
        }
        // The 3 agrees with the step written into the file header by WriteHeads and with the .h03
        // of the file name.
        p.steps = {{HeadPath(), 0.0f, 3}};
        // The head file has to be on disk before the load below reads it.
        WriteHeads();
        vh::seepage::StepLoadOutcome outcome;
        // ASSERT_EQ returns from the function it stands in, so this helper has to be void. A
        // failure is recorded, but the calling test itself goes on.
        ASSERT_EQ(vh::seepage::LoadSeepageStep(p, 0, vh::seepage::kStepHeadFile, outcome), 1)
            << outcome.failedLine;
        // An index into steps, not the step number 3. A value of -1 would mean that no step is
        // loaded.
        FieldOf(p).loadedStep = 0;
        g_contours.settings.quantity = 0;  // total head
    }

    std::string HeadPath() const { return folder_ + "/dam.h03"; }

    // Writes a header and one row per node with heads 10, 20 up to 60. That gives the data range
    // 10 to 60 which the contour tests expect.
    void WriteHeads() {
        vh::FixedRow row;
        vh::test::ResultTextSink head;
        vh::seepage::SeepageResultHeader header;
        header.title = "Fixture";
        header.step = 3;
        vh::seepage::WriteSeepageResultHead(head, header, vh::seepage::SeepageResultKind::Head);
        for (int n = 1; n <= 6; ++n) head.Line(vh::seepage::SeepageHeadRow(row, n, 10.0 * n, 0.0, 0.0));
        vh::test::WriteWholeFile(HeadPath(), head.text_);
    }

    // Plays the script to its end, so a test sees only the final state. Tests that look at a
    // dialog between two steps call RouteFrameCommand and Step themselves.
    void Run(int command) {
        RouteFrameCommand(command);
        RunAll();
    }

    std::string Log() const { return log_.str(); }
    // Finds the text anywhere in the log so far. It tells neither how often nor in what order
    // messages came.
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    int Flag(ResultViewFlag flag) const { return g_resultSettings.viewFlags[flag]; }
};

// ---- Preferences ----

TEST_F(Wendal3ViewDialogs, PreferencesKeepNumbersWithTheirObjectsAndColoursApartFromShading) {
    // Each case gives script lines and the six flags expected afterwards. In the first, 632
    // switches node numbers on and 630 then switches nodes off, which must clear both and give 0,
    // 0. The flags a script leaves alone are expected at their reset values: nodes, elements and
    // shading on, both numbers and the colours off.
    struct Case {
        const char* name;
        const char* script;
        int nodes, nodeNumbers, elements, elementNumbers, colours, shading;
    } cases[] = {
        {"hiding nodes hides their numbers", "check 632 1\ncheck 630 0\n", 0, 0, 1, 0, 0, 1},
        {"showing node numbers shows the nodes", "check 630 0\ncheck 632 1\n", 1, 1, 1, 0, 0, 1},
        {"hiding elements hides their numbers", "check 633 1\ncheck 631 0\n", 1, 0, 0, 0, 0, 1},
        {"showing element numbers shows the elements", "check 631 0\ncheck 633 1\n", 1, 0, 1, 1, 0, 1},
        {"material colours clear the shading", "check 635 1\n", 1, 0, 1, 0, 1, 0},
        {"shading clears the material colours", "check 635 1\ncheck 636 1\n", 1, 0, 1, 0, 0, 1},
        {"numbers alone may go", "check 632 1\ncheck 632 0\n", 1, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Control 1 is IDOK, so each case ends by pressing OK. Control 2, used by other scripts,
        // is IDCANCEL.
        Start(std::string(c.script) + "click 1\n");
        // The flags are global and the case before has changed them, so each case goes back to the
        // defaults first.
        ResetResultSettings();
        Run(kCmdPreferences);
        EXPECT_EQ(Flag(kResultViewNodes), c.nodes);
        EXPECT_EQ(Flag(kResultViewNodeNumbers), c.nodeNumbers);
        EXPECT_EQ(Flag(kResultViewElements), c.elements);
        EXPECT_EQ(Flag(kResultViewElementNumbers), c.elementNumbers);
        EXPECT_EQ(Flag(kResultViewMaterialColours), c.colours);
        EXPECT_EQ(Flag(kResultViewContourShading), c.shading);
        EXPECT_EQ(g_resultProblem.document.modified, 1);
        // Each pass starts a program of its own, so the running one is ended inside the loop, and
        // running_ is cleared to agree with that.
        FinishProgram();
        running_ = false;
    }
}

TEST_F(Wendal3ViewDialogs, PreferencesTakeEveryFlagAndTheFiveLabelSizesRounded) {
    // Nine boxes are cleared, one for each flag in the loop below, and 644 is set for the infinite
    // symbols. Controls 646 to 650 then take the five sizes, some typed and some picked by list
    // row.
    Start(
        "check 645 0\ncheck 644 1\ncheck 638 0\ncheck 639 0\ncheck 652 0\ncheck 634 0\ncheck 640 0\n"
        "check 641 0\ncheck 653 0\ncheck 637 0\nset 646 7.26\nset 647 9.96\nselect 648 13\nset 649 -3\n"
        "select 650 0\nclick 1\n");
    // A known size different from the expected 16, so the check below can only pass if the dialog
    // changed it.
    ResultLabelSizeAt(kLabelSizeContours) = 10;
    Run(kCmdPreferences);
    for (ResultViewFlag off : {kResultViewBoundaryConditions, kResultViewFreezeThawLine, kResultViewVectors,
                               kResultViewFlowPaths, kResultViewFluxSections, kResultViewSketchObjects,
                               kResultViewAxes, kResultViewPictures, kResultViewContourLines})
        EXPECT_EQ(Flag(off), 0) << off;
    EXPECT_EQ(Flag(kResultViewInfiniteSymbols), 1);
    // The script does not touch the nodes box, so its flag has to come through OK unchanged.
    EXPECT_EQ(Flag(kResultViewNodes), 1);
    // Sizes are rounded to one decimal: 7.26 becomes 7.3 and, in the next check, 9.96 becomes
    // 10.0.
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeNodeNumbers), 7.3f);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeElementNumbers), 10.0f);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 16.0f);  // row 13 of the list
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeFluxes), -3.0f);    // any number is a size
    // Row 0 of the list is size 1 and row 13 is size 16, so a size cannot be worked out as the row
    // plus one.
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), 1.0f);
    EXPECT_EQ(g_textFont.clipPrecision & 16, 16);  // rotated labels keep their angle
}

TEST_F(Wendal3ViewDialogs, PreferencesRefuseABlankOrNonNumericSizeAndCancelChangesNothing) {
    // Both refused OKs leave the same dialog open, so one opening takes all the steps. The nodes
    // box is cleared just before Cancel to show that a pending change is dropped too.
    Start("set 648 \nclick 1\nset 648 ten\nclick 1\ncheck 630 0\nclick 2\n");
    ResultLabelSizeAt(kLabelSizeContours) = 10.5f;
    Run(kCmdPreferences);
    const std::string message = "Data value must be a valid floating point number.";
    const std::size_t first = Log().find(message);
    ASSERT_NE(first, std::string::npos) << Log();
    // Searching from one character past the first hit finds a second message, so the blank and the
    // word were each refused.
    EXPECT_NE(Log().find(message, first + 1), std::string::npos) << Log();
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 10.5f);
    EXPECT_EQ(Flag(kResultViewNodes), 1);
    EXPECT_EQ(g_resultProblem.document.modified, 0);
}

TEST_F(Wendal3ViewDialogs, PreferencesGiveTheNewFontToEverySketchTextOnlyWhenAskedTo) {
    // The drawing font and the font of the existing texts are checked apart, because the answer
    // "no" changes the first and not the second.
    struct Case {
        const char* name;
        const char* answer;
        bool fontTaken;
        bool textsConverted;
    } cases[] = {
        {"yes converts the texts", "yes", true, true},
        {"no changes only the drawing font", "no", true, false},
        {"cancel keeps the dialog open and nothing changes", "cancel", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After "cancel" the dialog is still open and needs a Cancel of its own. After "yes" or
        // "no" OK has closed it, and a further click would have no dialog to go to.
        const std::string closing = std::string(c.answer) == "cancel" ? "click 2\n" : "";
        // The font and answer lines stand before the clicks that bring up the font choice and the
        // question, so the reply is ready when it is asked for.
        Start(std::string("font 12 bold Liberation Serif\nclick 642\ncheck 651 1\nanswer ") + c.answer +
              "\nclick 1\n" + closing);
        g_textFont.faceName = "Arial";
        g_textFont.weight = 400;
        TextLabel label;
        label.number = 1;
        label.text = "Dam";
        label.font.faceName = "Arial";
        label.font.weight = 400;
        // Height and angle are unlike those of a new font, so a conversion that copied the whole
        // font would show up below. Only face name and weight may change. Angles are in tenths of
        // a degree, so -900 is a quarter turn.
        label.font.height = -40;
        label.font.escapement = label.font.orientation = -900;
        // Slots count from 1. The first label has to land in slot 1, which is read back after the
        // dialog.
        ASSERT_EQ(g_textLabels.Append(std::move(label)), 1);
        Run(kCmdPreferences);
        EXPECT_TRUE(Logged("Do you wish to change all sketch text fonts to Liberation Serif Bold?")) << Log();
        EXPECT_EQ(g_textFont.faceName, c.fontTaken ? "Liberation Serif" : "Arial");
        const TextLabel& kept = g_textLabels.Slot(1);
        EXPECT_EQ(kept.font.faceName, c.textsConverted ? "Liberation Serif" : "Arial");
        EXPECT_EQ(kept.font.weight, c.textsConverted ? 700 : 400);
        EXPECT_EQ(kept.font.height, -40);
        EXPECT_EQ(kept.font.escapement, -900);
        // The labels are global. Without the reset the next pass would find this label still there
        // and its own would not get slot 1.
        ResetTextLabels();
        FinishProgram();
        running_ = false;
    }
}

TEST_F(Wendal3ViewDialogs, PreferencesOfferToConvertTextsOnlyWhenTheDrawingHasSome) {
    // No label is added here, so the very first step cannot be carried out. The logged line number
    // shows that the check failed and not the click on OK.
    Start("check 651 1\nclick 1\n");
    Run(kCmdPreferences);
    EXPECT_TRUE(Logged("error: line 1")) << Log();  // the check box is disabled
}

TEST_F(Wendal3ViewDialogs, PreferencesGenerateTheContoursWhenShadingIsShownBeforeAnyWereGenerated) {
    StartWithProblem("check 636 1\nclick 1\n");
    // Both flags go off first, so that ticking 636 is a real change and lines stay hidden.
    g_resultSettings.viewFlags[kResultViewContourShading] = 0;
    g_resultSettings.viewFlags[kResultViewContourLines] = 0;
    ContourSettings& s = g_contours.settings;
    // These give the levels -1000, 0 and 1000, none of which lies in the data range 10 to 60. If
    // the dialog kept them instead of choosing new ones, the comparisons below would fail.
    s.levelCount = 3;
    s.firstLevel = -1000;
    s.increment = 1000;
    s.shadesPerInterval = 1;
    ASSERT_TRUE(g_contours.bands.empty());
    Run(kCmdPreferences);
    ContourLevels expected;
    // The expected levels come from the same chooser, so the test checks that the dialog hands it
    // the range 10 to 60, not which levels it picks.
    ChooseContourLevels(10, 60, &expected);
    EXPECT_FLOAT_EQ(s.dataMinimum, 10);
    EXPECT_FLOAT_EQ(s.dataMaximum, 60);
    EXPECT_EQ(s.levelCount, expected.levelCount);
    EXPECT_FLOAT_EQ(s.firstLevel, expected.first);
    EXPECT_FLOAT_EQ(s.increment, expected.increment);
    EXPECT_FALSE(g_contours.bands.empty());
    EXPECT_TRUE(g_contours.lines.empty());  // lines are not shown
}

TEST_F(Wendal3ViewDialogs, TheShadingButtonGeneratesBandsThatWereNeverGenerated) {
    StartWithProblem("");
    g_resultSettings.viewFlags[kResultViewContourShading] = 0;
    ContourSettings& s = g_contours.settings;
    // The levels 20, 30 and 40 lie inside the data range, so bands can be made without choosing
    // new levels.
    s.levelCount = 3;
    s.firstLevel = 20;
    s.increment = 10;
    // The command of the shading button. Unlike Preferences in the test above, it switches the
    // shading on without replacing the levels.
    Run(295);
    EXPECT_EQ(Flag(kResultViewContourShading), 1);
    EXPECT_FLOAT_EQ(s.dataMaximum, 60);
    EXPECT_FLOAT_EQ(s.firstLevel, 20);  // the button keeps the levels
    EXPECT_EQ(g_contours.bands.size(), 2u);
}

// ---- Element Regions ----

TEST_F(Wendal3ViewDialogs, ElementRegionsListsTheNumberedMaterialsAndHidesTheDeselectedOnes) {
    // Rows count from 0 and selecting toggles a row. Both materials start selected, so row 1 takes
    // material 2 out.
    StartWithProblem("select 691 1\ncheck 645 1\nclick 1\n");
    g_resultProblem.materials[2].hidden = 1;  // a slot without a number keeps its word
    std::vector<std::string> rows;
    // The dialog runs through a wrapper that passes each message on to the real procedure, so the
    // list can be read while the dialog still exists.
    EXPECT_EQ(vh::DialogBoxParam(IDD_ELEMENT_REGIONS, nullptr,
                                 [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                                     // The rows are copied before the real procedure sees OK,
                                     // since handling OK ends the dialog.
                                     if (m == WM_COMMAND && vh::LOWORD(w) == IDOK) {
                                         vh::Control* list = vh::GetDlgItem(&d, IDC_REGIONS_MATERIALS);
                                         for (int row = 0; row < list->Count(); ++row)
                                             rows.push_back(list->RowText(row) +
                                                            (list->IsSelected(row) ? "*" : ""));
                                     }
                                     return ElementRegionsDlgProc(d, m, w, l);
                                 }),
              IDOK);
    // The star is added by the wrapper for a selected row. The number itself is right-aligned to
    // five characters, and the slot without a number gets no row.
    EXPECT_EQ(rows, (std::vector<std::string>{"    1*", "    2"}));
    EXPECT_EQ(g_resultProblem.materials[0].hidden, 0);
    EXPECT_EQ(g_resultProblem.materials[1].hidden, 1);
    EXPECT_EQ(g_resultProblem.materials[2].hidden, 1);
    EXPECT_EQ(Flag(kResultViewInfiniteContours), 1);
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);
    EXPECT_EQ(g_resultProblem.document.modified, 1);
}

TEST_F(Wendal3ViewDialogs, ElementRegionsRereadsTheStepAndChoosesLevelsForTheNewRange) {
    StartWithProblem("select 691 1\nclick 1\n");
    g_resultSettings.viewFlags[kResultViewContourLines] = 1;
    ContourSettings& s = g_contours.settings;
    // Levels far outside the data again, so that the new choice can be told from levels left as
    // they were.
    s.levelCount = 3;
    s.firstLevel = -1000;
    s.increment = 1000;
    // Another head file since the step was loaded: the step is read again, not taken from memory.
    std::filesystem::remove(HeadPath());
    vh::FixedRow row;
    vh::test::ResultTextSink head;
    vh::seepage::SeepageResultHeader header;
    header.step = 3;
    vh::seepage::WriteSeepageResultHead(head, header, vh::seepage::SeepageResultKind::Head);
    for (int n = 1; n <= 6; ++n) head.Line(vh::seepage::SeepageHeadRow(row, n, 100.0 * n, 0.0, 0.0));
    vh::test::WriteWholeFile(HeadPath(), head.text_);
    Run(kCmdElementRegions);
    // Only the left element (nodes 1, 2, 4, 5) is contoured now.
    ContourLevels expected;
    // Nodes 1, 2, 4 and 5 now have the heads 100, 200, 400 and 500. A range taken from the old
    // values would end at 50, and one over both elements would end at 600.
    ChooseContourLevels(100, 500, &expected);
    EXPECT_FLOAT_EQ(s.dataMinimum, 100);
    EXPECT_FLOAT_EQ(s.dataMaximum, 500);
    EXPECT_EQ(s.levelCount, expected.levelCount);
    EXPECT_FLOAT_EQ(s.firstLevel, expected.first);
    EXPECT_FLOAT_EQ(s.increment, expected.increment);
    EXPECT_FALSE(g_contours.lines.empty());
}

TEST_F(Wendal3ViewDialogs, ElementRegionsWithEveryMaterialDeselectedContoursNothing) {
    // One toggle for each row, which leaves neither material selected.
    StartWithProblem("select 691 0\nselect 691 1\nclick 1\n");
    g_resultSettings.viewFlags[kResultViewContourLines] = 1;
    g_contours.settings.levelCount = 3;
    g_contours.settings.increment = 10;
    Run(kCmdElementRegions);
    EXPECT_EQ(g_resultProblem.materials[0].hidden, 1);
    EXPECT_EQ(g_resultProblem.materials[1].hidden, 1);
    EXPECT_TRUE(g_contours.lines.empty());
    // Draw Vectors then has nothing to draw vectors in.
    g_resultSettings.vectors.maxMagnitude = 1;
    EXPECT_EQ(vh::contourcore::RunDrawVectorsDialog(nullptr), 0);
    EXPECT_TRUE(Logged("No materials available to contour.")) << Log();
}

TEST_F(Wendal3ViewDialogs, ElementRegionsCancelChangesNothingAndAStepThatCannotBeReadAgainIsReported) {
    // The script serves two openings: the first three steps end in Cancel, and the last two belong
    // to the second opening.
    StartWithProblem("select 691 0\ncheck 645 1\nclick 2\nselect 691 1\nclick 1\n");
    // The file is spoiled before the first opening, so a Cancel that read the step again would
    // leave a message in the log.
    vh::test::WriteWholeFile(HeadPath(), "not a head file\r\n");
    RouteFrameCommand(kCmdElementRegions);  // the dialog takes the script's steps up to its Cancel
    EXPECT_EQ(g_resultProblem.materials[0].hidden, 0);
    EXPECT_EQ(Flag(kResultViewInfiniteContours), 0);
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);
    EXPECT_FALSE(Logged("message:")) << Log();
    Run(kCmdElementRegions);
    // The log writes a line break as a backslash and an n, hence the doubled backslash here.
    EXPECT_TRUE(Logged("Cannot read head file.  Line:\\nnot a head file")) << Log();
    EXPECT_FALSE(Logged("error:")) << Log();
    // The deselected material stays hidden although the step could not be read.
    EXPECT_EQ(g_resultProblem.materials[1].hidden, 1);
    EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, -1);  // what is in memory is no step's whole result
}

// ---- Draw Vectors ----

class Wendal3DrawVectors : public Wendal3ViewDialogs {
  protected:
    void StartVectors(const std::string& script, double largestX = 3, double largestY = 4) {
        StartWithProblem(script);
        g_engineeringUnits = kUnitsMetres;
        VectorSettings& v = g_resultSettings.vectors;
        v.maxMagnitude = 2.5e-3f;
        v.largestX = largestX;
        v.largestY = largestY;
        v.lengthUnit = kVectorLengthMillimetres;
        v.maxArrowLength = 10;
        // The natural length is the arrow length at magnification 1. The starting magnification is
        // worked out from it and the length 10, so the dialog opens with two fields that agree.
        natural_ = NaturalLengthOf(largestX, largestY);
        v.magnification = VectorMagnification(10, natural_.millimetres);
    }

    // Runs the dialog, noting what its fields showed when OK or Cancel was pressed.
    int RunWatching() {
        return vh::DialogBoxParam(
            IDD_DRAW_VECTORS, nullptr, [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                // The fields are read before the real procedure gets the button and can close the
                // dialog. If an OK is refused, the next press overwrites what was noted.
                if (m == WM_COMMAND && (vh::LOWORD(w) == IDOK || vh::LOWORD(w) == IDCANCEL)) {
                    maximum_ = vh::GetDlgItemText(&d, IDC_VECTORS_MAXIMUM);
                    length_ = vh::GetDlgItemText(&d, IDC_VECTORS_LENGTH);
                    magnification_ = vh::GetDlgItemText(&d, IDC_VECTORS_MAGNIFICATION);
                    inches_ = vh::IsDlgButtonChecked(&d, IDC_VECTORS_INCHES);
                }
                return DrawVectorsDlgProc(d, m, w, l);
            });
    }

    NaturalVectorLength natural_;
    std::string maximum_, length_, magnification_;
    // Neither checked nor unchecked, so a test can tell that no button press was ever seen.
    int inches_ = -1;
};

TEST_F(Wendal3DrawVectors, OpensWithTheLargestMagnitudeItsUnitsTheLengthAndTheMagnification) {
    // Leaves with Cancel at once, so the noted texts are just what the dialog opened with.
    StartVectors("click 2\n");
    EXPECT_EQ(RunWatching(), 0);
    EXPECT_EQ(maximum_, "0.0025 meters/time");
    EXPECT_EQ(length_, "10");
    EXPECT_EQ(inches_, 0);
    EXPECT_EQ(magnification_, vh::Format("%1.5g", g_resultSettings.vectors.magnification));
    EXPECT_GT(natural_.millimetres, 0);
}

TEST_F(Wendal3DrawVectors, ShowsTheLargestVectorAndTakesALengthInTheCheckedUnit) {
    StartVectors("set 740 20\nclick 1\n");
    Run(kCmdVectors);
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxArrowLength, 20);
    EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthMillimetres);
    // The field shows five significant digits and OK takes the number from that text, so the
    // expected value goes through the same formatting and back.
    EXPECT_DOUBLE_EQ(g_resultSettings.vectors.magnification,
                     std::stod(vh::Format("%1.5g", 20 / natural_.millimetres)));
    EXPECT_EQ(g_resultProblem.document.modified, 1);
}

// OK shows the vectors that were hidden; Cancel leaves them hidden.
TEST_F(Wendal3DrawVectors, OkShowsHiddenVectorsAndCancelLeavesThemHidden) {
    StartVectors("click 2\n");
    g_resultSettings.viewFlags[kResultViewVectors] = 0;
    Run(kCmdVectors);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewVectors], 0);
    // Gives the running program new steps without a restart, so the flag and the vector settings
    // carry over from the cancelled run.
    UseScript("click 1\n");
    Run(kCmdVectors);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewVectors], 1);
}

TEST_F(Wendal3DrawVectors, SwitchingTheUnitShowsTheRoundedLengthInTheOtherUnit) {
    // Control 676 is the inches button. 10 mm / 25.4 is 0.3937 inches, shown and then stored as
    // 0.394.
    StartVectors("click 676\nclick 1\n");
    EXPECT_EQ(RunWatching(), IDOK);
    EXPECT_EQ(length_, "0.394");
    EXPECT_EQ(inches_, 1);
    EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthInches);
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxArrowLength, 0.394f);
}

TEST_F(Wendal3DrawVectors, AMagnificationTypedSetsTheLength) {
    StartVectors("set 741 2\nclick 1\n");
    Run(kCmdVectors);
    double expected = 2 * natural_.millimetres;
    // The length is rounded to a thousandth and then written with five significant digits, so the
    // expected value takes both roundings in that order.
    expected = std::stod(vh::Format("%1.5g", std::round(expected * 1000) / 1000));
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxArrowLength, static_cast<float>(expected));
    EXPECT_DOUBLE_EQ(g_resultSettings.vectors.magnification, 2);
}

TEST_F(Wendal3DrawVectors, ALengthWithinAThousandthKeepsTheMagnification) {
    // 10.0004 is only 0.0004 away from 10, which counts as no change. The magnification is
    // therefore not worked out again from the typed length.
    StartVectors("set 740 10.0004\nclick 1\n");
    const double before = std::stod(vh::Format("%1.5g", g_resultSettings.vectors.magnification));
    Run(kCmdVectors);
    EXPECT_DOUBLE_EQ(g_resultSettings.vectors.magnification, before);
}

TEST_F(Wendal3DrawVectors, RefusesALengthOrMagnificationThatIsNotAboveZero) {
    // The first OK fails on the length 0. That is then corrected to 5, so the second OK can only
    // fail on the magnification -1.
    StartVectors("set 740 0\nclick 1\nset 740 5\nset 741 -1\nclick 1\nclick 2\n");
    Run(kCmdVectors);
    const std::string message = "Data value must be a valid floating point number > 0.";
    const std::size_t first = Log().find(message);
    ASSERT_NE(first, std::string::npos) << Log();
    EXPECT_NE(Log().find(message, first + 1), std::string::npos) << Log();
    // Not even the valid 5 is kept, because the OK that carried it was refused and Cancel
    // followed.
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxArrowLength, 10);
    EXPECT_EQ(g_resultProblem.document.modified, 0);
}

TEST_F(Wendal3DrawVectors, AllVectorsZeroGiveMagnificationZeroInsteadOfADivisionByZero) {
    // Zero components give a natural length of zero. The typed 20 would have to be divided by it
    // to get the magnification.
    StartVectors("set 740 20\nclick 2\n", 0, 0);
    EXPECT_EQ(RunWatching(), 0);
    EXPECT_EQ(magnification_, "0");
    EXPECT_EQ(length_, "20");
}

// ---- Draw Contours ----

class Wendal3DrawContours : public Wendal3ViewDialogs {
  protected:
    // The problem with three levels 20, 30, 40 of the total head (10 to 60) drawn as lines.
    void StartContours(const std::string& script, bool shading = false) {
        StartWithProblem(script);
        g_resultSettings.viewFlags[kResultViewContourLines] = 1;
        g_resultSettings.viewFlags[kResultViewContourShading] = shading ? 1 : 0;
        ContourSettings& s = g_contours.settings;
        s.levelCount = 3;
        s.firstLevel = 20;
        s.increment = 10;
        s.shadesPerInterval = 1;
        // Cleared last, so that a modified drawing in the checks comes from the dialog and not
        // from the preparation.
        g_resultProblem.document.modified = 0;
    }

    // Draw Contours is modeless, so tests reach it between steps through the active modeless
    // dialog. Null means that it is closed or that another dialog is active.
    static vh::Dialog* Open() {
        vh::Dialog* d = vh::ActiveModelessDialog();
        return d && d->TemplateId() == IDD_DRAW_CONTOURS ? d : nullptr;
    }
    // Gives a readable text when the dialog is gone, so a comparison fails with a clear message
    // instead of using a null dialog.
    static std::string Field(int id) { return Open() ? vh::GetDlgItemText(Open(), id) : "(closed)"; }
    // Counts every place where the text starts. Tests use it to show that a question or message
    // came exactly so many times.
    std::size_t Count(const std::string& text) const {
        std::size_t n = 0;
        for (std::size_t at = Log().find(text); at != std::string::npos; at = Log().find(text, at + 1)) ++n;
        return n;
    }
};

TEST_F(Wendal3DrawContours, OpensWithTheDrawingsLevelsAndAnotherQuantityBringsItsRangeAndLevels) {
    StartContours("select 2021 2\n");
    // Only opens the dialog. The script has not moved yet, so the fields can be checked as they
    // were on opening.
    RouteFrameCommand(kCmdDrawContours);
    ASSERT_NE(Open(), nullptr) << Log();
    EXPECT_EQ(g_currentMode, kModeDrawContours);
    EXPECT_EQ(Field(IDC_CONTOUR_MINIMUM), "10");
    EXPECT_EQ(Field(IDC_CONTOUR_MAXIMUM), "60");
    EXPECT_EQ(Field(IDC_CONTOUR_COUNT), "3");
    EXPECT_EQ(Field(IDC_CONTOUR_START), "20");
    // The end follows from the other fields: 20 + (3 - 1) * 10 = 40.
    EXPECT_EQ(Field(IDC_CONTOUR_END), "40");
    EXPECT_EQ(Field(IDC_CONTOUR_DATA_GROUP), "Data Range");
    EXPECT_EQ(Open()->Item(IDC_CONTOUR_QUANTITY)->Count(), vh::seepage::kSeepageContourQuantityCount);
    ASSERT_TRUE(Step());  // Pressure Head
    // The range is read back from the fields, so the expected levels are those for the range the
    // dialog shows. For node 6 the pressure head is 60 - 1 = 59.
    const float min = std::stof(Field(IDC_CONTOUR_MINIMUM));
    const float max = std::stof(Field(IDC_CONTOUR_MAXIMUM));
    EXPECT_LT(max, 60);  // the elevation of the upper nodes is taken off their heads
    ContourLevels expected;
    ChooseContourLevels(min, max, &expected);
    EXPECT_EQ(Field(IDC_CONTOUR_COUNT), vh::Format("%d", expected.levelCount));
    EXPECT_EQ(Field(IDC_CONTOUR_START), vh::Format("%1.6g", expected.first));
    EXPECT_EQ(Field(IDC_CONTOUR_INCREMENT), vh::Format("%1.6g", expected.increment));
    // Nothing reaches the drawing before Apply.
    EXPECT_EQ(g_contours.settings.quantity, 0);
    EXPECT_EQ(g_contours.settings.levelCount, 3);
}

TEST_F(Wendal3DrawContours, ApplyDrawsTheChoiceAndCancelPutsBackWhatTheDialogFound) {
    StartContours("set 2024 5\nset 2023 15\nset 2022 5\nclick 1019\nclick 2\n");
    RouteFrameCommand(kCmdDrawContours);
    // Plays the three typed values and Apply (1019) and stops before Cancel, so both states can be
    // checked.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Step());
    // A reference to the live settings, so the checks after Cancel see the restored values through
    // it.
    const ContourSettings& s = g_contours.settings;
    EXPECT_EQ(s.levelCount, 5);
    EXPECT_FLOAT_EQ(s.firstLevel, 15);
    EXPECT_FLOAT_EQ(s.increment, 5);
    // The levels 15, 20, 25, 30 and 35 all lie between 10 and 60, so each has a line.
    EXPECT_EQ(g_contours.lines.size(), 5u);
    EXPECT_EQ(Field(IDC_CONTOUR_END), "35");
    RunAll();  // Cancel
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(s.levelCount, 3);
    EXPECT_FLOAT_EQ(s.firstLevel, 20);
    EXPECT_FLOAT_EQ(s.increment, 10);
    EXPECT_EQ(g_contours.lines.size(), 3u);  // built again from the levels put back
    EXPECT_EQ(g_resultProblem.document.modified, 0);
}

TEST_F(Wendal3DrawContours, OkKeepsTheChoiceAndChoosingTheCommandAgainCancels) {
    StartContours("set 2024 4\nclick 1\n");
    // Starts with material colours in place of contours, so each of the three flags has to change
    // when the command is chosen.
    g_resultSettings.viewFlags[kResultViewContourLines] = 0;
    g_resultSettings.viewFlags[kResultViewMaterialColours] = 1;
    Run(kCmdDrawContours);
    // Neither lines nor shading were shown: the command shows both, without the material colours.
    EXPECT_EQ(Flag(kResultViewContourLines), 1);
    EXPECT_EQ(Flag(kResultViewContourShading), 1);
    EXPECT_EQ(Flag(kResultViewMaterialColours), 0);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_contours.settings.levelCount, 4);
    EXPECT_EQ(g_resultProblem.document.modified, 1);

    // The second half needs a fresh program, with the levels put back to 20, 30 and 40 by
    // StartContours.
    FinishProgram();
    running_ = false;

    // No OK or Cancel in this script: the dialog is still open after Apply when the command is
    // chosen again.
    StartContours("set 2024 6\nclick 1019\n");
    Run(kCmdDrawContours);
    EXPECT_EQ(g_contours.settings.levelCount, 6);
    RouteFrameCommand(kCmdDrawContours);  // the mode ends: its dialog is cancelled
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_contours.settings.levelCount, 3);
}

// Closed from its title bar the dialog keeps what Apply drew, and the drawing asks to be saved.
TEST_F(Wendal3DrawContours, ClosedAfterApplyTheDrawingKeepsTheLevelsAndIsToBeSaved) {
    StartContours("set 2024 5\nclick 1019\n");
    Run(kCmdDrawContours);
    ASSERT_NE(Open(), nullptr);
    // The script has run out with the dialog open, so the test closes it itself. Unlike Cancel,
    // this close must not bring back the three levels.
    vh::SendMessage(Open(), WM_CLOSE);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_contours.settings.levelCount, 5);
    EXPECT_EQ(g_resultProblem.document.modified, 1);
}

TEST_F(Wendal3DrawContours, AFieldLeftWithAValueTheLevelsCannotTakeIsResetFromTheChoice) {
    // The reset texts are the values StartContours set: increment 10, start 20, 3 levels and 1
    // shade. The last two cases are proper numbers refused for the levels they lead to: near 1e9 a
    // single-precision number moves in steps of 64, so adding an increment of 10 changes nothing.
    struct Case {
        int id;
        const char* typed;
        const char* message;
        const char* reset;
    } cases[] = {
        {IDC_CONTOUR_INCREMENT, "-1",
         "The contour Increment value must be a valid floating point number > 0.", "10"},
        {IDC_CONTOUR_START, "abc", "The Starting Contour Value must be a valid floating point number.", "20"},
        {IDC_CONTOUR_COUNT, "-2", "The Number of Contours value must be an integer >= 0.", "3"},
        {IDC_CONTOUR_SHADES, "0", "The Colors Per Interval value must be an integer > 0.", "1"},
        {IDC_CONTOUR_SHADES, "100000000", "The specified Colors Per Interval value results in invalid", "1"},
        {IDC_CONTOUR_START, "1e9", "The specified Starting Contour Value results in invalid", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The number typed is checked when its field is left, so Apply comes after the message and
        // the reset, and works with the old value.
        StartContours(vh::Format("set %d %s\nclick 1019\nclick 2\n", c.id, c.typed), true);
        RouteFrameCommand(kCmdDrawContours);
        ASSERT_TRUE(Step());
        ASSERT_TRUE(Step());
        EXPECT_TRUE(Logged(c.message)) << Log();
        EXPECT_EQ(Field(c.id), c.reset);
        EXPECT_EQ(g_contours.settings.levelCount, 3);  // Apply took the choice as it was
        RunAll();
        FinishProgram();
        running_ = false;
    }
}

TEST_F(Wendal3DrawContours, ExcessiveLevelsAndShadesAskFirstAndYesIsRemembered) {
    const std::string question = "An excessive number of contour levels and/or shades per interval";
    StartContours("set 2024 100\nset 2020 20\nanswer no\nclick 1019\nanswer yes\nclick 1019\nclick 1019\n",
                  true);
    RouteFrameCommand(kCmdDrawContours);
    // Four steps: the two values, the answer "no" and the first Apply. An answer counts as a step
    // of its own, so the next pair below is "yes" and the second Apply.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Step());
    EXPECT_EQ(Count(question), 1u) << Log();
    EXPECT_EQ(g_contours.settings.levelCount, 3);  // No: nothing applied, the dialog stays
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    EXPECT_EQ(Count(question), 2u) << Log();
    EXPECT_EQ(g_contours.settings.levelCount, 100);
    EXPECT_EQ(g_contours.settings.shadesPerInterval, 20);
    RunAll();
    EXPECT_EQ(Count(question), 2u) << Log();  // asked once while the dialog is open
    FinishProgram();
    running_ = false;

    // The shades count only while the shading is shown.
    StartContours("set 2024 100\nset 2020 20\nclick 1019\n", false);
    Run(kCmdDrawContours);
    EXPECT_EQ(Count(question), 0u) << Log();
    EXPECT_EQ(g_contours.settings.levelCount, 100);
}

TEST_F(Wendal3DrawContours, WithNoMaterialContouredTheDialogSaysSoAndCloses) {
    StartContours("");
    // Done after StartContours, which builds the material list anew and would lose the hidden
    // flags.
    for (ResultMaterial& m : g_resultProblem.materials) m.hidden = 1;
    Run(kCmdDrawContours);
    EXPECT_TRUE(Logged("No materials available to contour.")) << Log();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
}

// ---- Contour Labels and Flux Labels ----

TEST_F(Wendal3DrawContours, TheLabelModesTakeTheViewsClicksAndEndWhenThereIsNothingToLabel) {
    // A click is two steps, press and release, so each click below takes two calls of Step. The
    // point (1, 0.55) lies just above the line at y = 0.5.
    const std::string click = "mouse press 1 0.55\nmouse release 1 0.55\n";
    StartContours(click + click + click + click);
    // One hand-made segment from x = 0 to x = 2 replaces built contours, so it is known what the
    // click can hit.
    g_contours.lines = {{ContourSegment{0, 0.5f, 2, 0.5f, 0}}};
    RouteFrameCommand(kCmdContourLabels);
    EXPECT_EQ(g_currentMode, kModeContourLabels);
    ASSERT_TRUE(Step());
    EXPECT_EQ(Pane(0),
              "Contour Labels:  Click beside a contour line to label it, or on a label to remove it");
    ASSERT_TRUE(Step());
    EXPECT_EQ(g_contours.lines[0][0].labelled, 1);
    EXPECT_EQ(g_resultProblem.document.modified, 1);
    // The lines go away while the mode is still on, so the next click finds nothing to label and
    // ends the mode.
    g_contours.lines.clear();
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    EXPECT_TRUE(Logged("No contours defined.")) << Log();
    EXPECT_EQ(g_currentMode, kModeNone);

    // Flux Labels with no flux sections ends at the first click, without a message.
    RouteFrameCommand(kCmdFluxLabels);
    EXPECT_EQ(g_currentMode, kModeFluxLabels);
    EXPECT_EQ(Flag(kResultViewFluxSections), 1);
    RunAll();
    EXPECT_EQ(g_currentMode, kModeNone);
    // The one message is the one about contours from above, which shows that Flux Labels ended
    // silently.
    EXPECT_EQ(Count("message:"), 1u) << Log();
}

}  // namespace
