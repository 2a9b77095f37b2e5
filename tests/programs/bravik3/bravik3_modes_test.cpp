// Bravik CONTOUR's mouse modes on a solved slope: Draw Slip Surfaces shows the surfaces of the rotation
// centre clicked and puts the cursor on it, the sketch tools say in the slope program's words what to do
// and what they make is kept in its drawing file, Draw Contours shows the contours, and imported pictures
// alone are objects to modify.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/graph/graph_objects.h"
#include "framework/labels/project_label.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/format.h"
#include "platform/ui/pointer_steps.h"
#include "slope/contour/shell/probability_label.h"
#include "slope/contour/shell/slip_surfaces_mode.h"
#include "slope/contour/shell/viewed_method.h"
#include "slope/files/soil_property_label.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;
using namespace vh::slope;

namespace {

class Bravik3Modes : public Bravik3Solved {
  protected:
    const SlopeResultProblem& Problem() const { return Traits().Problem(); }
    std::string Log() const { return log_.str(); }
    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << Log();
    }
    std::string Prompt() {
        RunIdleUpdates();
        return Pane(kPaneMessage);
    }
    static std::string At(double x, double y) { return vh::Format("%.4f %.4f", x, y); }
};

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// A click near a rotation centre that is not the critical one shows that centre's own critical surface
// in every method, its factor the centre's least, and the cursor goes onto the centre; a click away from
// every centre changes nothing and leaves the cursor where it is; the command chosen again ends the mode.
TEST_F(Bravik3Modes, DrawSlipSurfacesShowsTheClickedCentresSurfacesAndSnapsTheCursor) {
    Start("", Data("homogeneous"));
    ASSERT_GT(Problem().surfaces.centres.size(), 2u) << Log();
    // The last centre of the grid: the critical centre of the example lies elsewhere.
    const std::size_t last = Problem().surfaces.centres.size() - 1;
    const SlipCentre centre = Problem().surfaces.centres[last];
    const int viewed = Problem().viewedSlot;
    ASSERT_NE(Problem().shown[static_cast<std::size_t>(viewed)].x, centre.x);
    // Just off the centre, well inside the pick radius.
    UseScript("command 154\nmouse press " + At(centre.x + 0.05, centre.y - 0.05) + "\nmouse release " +
              At(centre.x + 0.05, centre.y - 0.05) + "\nmouse press " + At(centre.x + 20, centre.y + 20) +
              "\nmouse release " + At(centre.x + 20, centre.y + 20) + "\ncommand 154\n");
    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeSlipSurfaces);
    EXPECT_EQ(State(kCmdDrawSlipSurfaces).check, 1);
    EXPECT_EQ(Prompt(), "Draw Slip Surfaces:  Click on any rotation center");
    const std::size_t movesBefore = backend_->CursorMoves().size();
    StepTo(2);
    for (std::size_t slot = 0; slot < Problem().shown.size(); ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FLOAT_EQ(Problem().shown[slot].x, centre.x);
        EXPECT_FLOAT_EQ(Problem().shown[slot].y, centre.y);
    }
    const SlipSurfaceRecord shown = Problem().shown[static_cast<std::size_t>(viewed)];
    EXPECT_FLOAT_EQ(shown.factor, Problem().centreMinima[last]);
    EXPECT_FALSE(shown.boundaries.empty()) << "the surface clicked is drawn with its slices";
    ASSERT_EQ(backend_->CursorMoves().size(), movesBefore + 1);
    const vh::Point onCentre = vh::PointerStepPosition(centre.x, centre.y);
    EXPECT_LE(std::abs(backend_->CursorMoves().back().client.x - onCentre.x), 1);
    EXPECT_LE(std::abs(backend_->CursorMoves().back().client.y - onCentre.y), 1);

    StepTo(2);
    EXPECT_EQ(Problem().shown[static_cast<std::size_t>(viewed)].number, shown.number);
    EXPECT_EQ(backend_->CursorMoves().size(), movesBefore + 1);
    EXPECT_EQ(g_currentMode, kModeSlipSurfaces) << "a click on nothing does not end the tool";
    RunAll();
    EXPECT_EQ(g_currentMode, kModeNone);
}

// The tool needs something of the slip surface in view: with the centres, the surface's colour and its
// slices all hidden it shows the centres; with any of them shown it switches nothing. Escape ends it.
TEST_F(Bravik3Modes, DrawSlipSurfacesShowsTheCentresOnlyWhenNothingOfTheSurfaceIsShown) {
    struct Case {
        int shownFlag;  // 0: none of the three
        int centresAfter;
    };
    const Case cases[] = {{0, 1}, {kResultCentres, 1}, {kResultSurfaceShading, 0}, {kResultSlices, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownFlag);
        Start("command 154\nkey escape\n", Data("homogeneous"));
        std::int32_t* flags = g_resultSettings.viewFlags;
        flags[kResultCentres] = flags[kResultSurfaceShading] = flags[kResultSlices] = 0;
        if (c.shownFlag) flags[c.shownFlag] = 1;
        StepTo(1);
        EXPECT_EQ(g_currentMode, kModeSlipSurfaces);
        EXPECT_EQ(flags[kResultCentres], c.centresAfter);
        RunAll();
        EXPECT_EQ(g_currentMode, kModeNone);
        FinishProgram();
        running_ = false;
    }
}

// Each sketch tool starts its mode with the slope program's prompt; what it makes is in the drawing
// file saved afterwards.
TEST_F(Bravik3Modes, EachSketchToolStartsItsModeAndWhatItMakesIsSaved) {
    struct Case {
        const char* name;
        int mode;
        const char* prompt;
        std::string script;
        std::function<bool()> made;
        const char* saved;
    };
    const std::vector<Case> cases = {
        {"Sketch Lines", kModeSketchLines, "Sketch Lines:  Click on each line endpoint",
         "command 173\nmouse press 30 30\nmouse release 30 30\nmouse press 40 32\nmouse release 40 32\n"
         "command 173\n",
         [] { return g_sketchLines.Count() == 1; }, "LINE          1"},
        {"Sketch Circles", kModeSketchCircles, "Sketch Circles:  Click on the center",
         "command 172\nmouse press 60 30\nmouse release 60 30\nmouse press 62 30\nmouse release 62 30\n"
         "command 172\n",
         [] { return g_sketchCircles.Count() == 1; }, "CIRCLE        1"},
        {"Sketch Arcs", kModeSketchArcs, "Sketch Arcs:  Click on the center",
         "command 174\nmouse press 60 30\nmouse release 60 30\nmouse press 62 30\nmouse release 62 30\n"
         "mouse press 60 32\nmouse release 60 32\ncommand 174\n",
         [] { return g_sketchArcs.Count() == 1; }, "ARC           1"},
        {"Sketch Text", kModeSketchText, "Sketch Text:  Click to place the text",
         "command 171\nset 272 Toe of the slope\nmouse press 30 26\nmouse release 30 26\ncommand 171\n",
         [] { return g_textLabels.Count() == 1 && g_textLabels.Slot(1).text == "Toe of the slope"; },
         "Toe of the slope"},
        {"Sketch Axes", kModeSketchAxes, "Sketch Axes:  Click on the lower-left",
         "command 175\ncheck 550 1\ncheck 553 1\nclick 1\nmouse press 20 20\nmouse move 70 60\n"
         "mouse release 70 60\n",
         [] { return g_graphObjects.count > 0; }, "AXIS\r\n  1   0   0   1   1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.script, Data("homogeneous"));
        StepTo(1);
        EXPECT_EQ(g_currentMode, c.mode) << Log();
        EXPECT_TRUE(StartsWith(Prompt(), c.prompt)) << Pane(kPaneMessage);
        RunAll();
        EXPECT_TRUE(c.made()) << Log();
        EXPECT_EQ(g_currentMode, kModeNone);
        ASSERT_EQ(SaveResultDrawingFile(), 1);
        const std::string drawing = vh::test::ReadWholeFile(work_ + "/homogeneous.br3");
        EXPECT_NE(drawing.find(c.saved), std::string::npos) << drawing;
        FinishProgram();
        running_ = false;
    }
}

// Sketch Text's Soil tab: a click on a soil line picks its soil, a click away from the soils places the
// label; the Probability tab places the statistics of the viewed method.
TEST_F(Bravik3Modes, SketchTextPlacesSoilAndProbabilityLabels) {
    Start("command 171\nselect 2078 2\n", Data("homogeneous"));
    RunAll();
    EXPECT_TRUE(StartsWith(Prompt(), "Sketch Text:  Select a soil, then click")) << Prompt();
    FinishProgram();
    running_ = false;

    Start(
        "command 171\nselect 2078 2\nmouse press 40 30\nmouse release 40 30\nmouse press 60 15\n"
        "mouse release 60 15\nselect 2078 3\nmouse press 80 15\nmouse release 80 15\ncommand 171\n",
        Data("homogeneous"));
    RunAll();
    ASSERT_EQ(g_textLabels.Count(), 2) << Log();
    const auto* soil = dynamic_cast<const SoilPropertyLabel*>(g_textLabels.Slot(1).labelObject.get());
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->soil(), 1);
    EXPECT_EQ(g_textLabels.Slot(1).kind, kSoilPropertyLabelKind);
    EXPECT_EQ(g_textLabels.Slot(2).kind, kProbabilityLabelKind);
    EXPECT_NE(g_textLabels.Slot(2).labelObject->GetText().find("# of Trials: 0"), std::string::npos);
    ASSERT_EQ(SaveResultDrawingFile(), 1);
    const std::string drawing = vh::test::ReadWholeFile(work_ + "/homogeneous.br3");
    EXPECT_NE(drawing.find("     1     1\r\nArial\r\n  0   0   0\r\n    1    -1     0\r\n"),
              std::string::npos)
        << drawing;
}

// The project label the Sketch Text tool places names the slope problem by its data file's title lines and
// its analysis: the method the view shows (Spencer's analysis viewed as Bishop's reads "Bishop"), the
// direction the solver runs the slip in, and the options.
TEST_F(Bravik3Modes, TheProjectLabelNamesTheSlopeProblem) {
    Start("", Data("homogeneous"));
    ProjectLabel label;
    const std::string text = label.BuildText();
    EXPECT_EQ(text,
              "Description: Homogeneous slope 2:1, 10 m high\r\n"
              "Comments: c' 3 kPa, phi' 19.6 deg, unit weight 20 kN/m3; circles through the toe\r\n"
              "File Name: homogeneous.brv\r\n"
              "Last Saved Date: 12/14/26\r\n"
              "Last Saved Time: 12:00\r\n"
              "Analysis Method: Bishop\r\n"
              "Direction of Slip Movement: Right to Left\r\n"
              "Slip Surface Option: Grid and Radius\r\n"
              "P.W.P. Option: (none)\r\n"
              "Tension Crack Option: (none)\r\n"
              "Seismic Coefficient: (none)")
        << text;
    FinishProgram();
    running_ = false;

    Start("", Data("spencer"));
    unsigned id = 0;
    std::string caption, value;
    ASSERT_EQ(label.GetField(6, id, caption, value), 1);
    EXPECT_EQ(id, 810u);
    EXPECT_EQ(value, "Spencer");
    ASSERT_TRUE(ViewMethodSlot(Traits().Problem(), 1));
    label.GetField(6, id, caption, value);
    EXPECT_EQ(value, "Bishop");
}

// Draw Contours shows the contours it works on; the dialog closed, no mode is left.
TEST_F(Bravik3Modes, DrawContoursShowsTheContoursAndEndsWithItsDialog) {
    Start("command 151\nclick 2\n", Data("homogeneous"));
    g_resultSettings.viewFlags[kResultContours] = 0;
    RunAll();
    EXPECT_EQ(g_resultSettings.viewFlags[kResultContours], 1) << Log();
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(Prompt(), "For Help, press F1");
}

// Modify Objects and Modify Pictures over an imported picture alone, shown: the picture tools speak the
// slope program's prompts; with the pictures hidden there is nothing to modify.
TEST_F(Bravik3Modes, AnImportedPictureAloneIsAnObjectToModify) {
    Start("command 106\ncommand 106\ncommand 220\n", Data("homogeneous"));
    EXPECT_FALSE(State(kCmdModifyObjects).enabled);
    PictureObject picture;
    picture.kind = kPictureBitmap;
    picture.x1 = 30, picture.y1 = 30, picture.x2 = 40, picture.y2 = 35;
    picture.placed = 1;
    picture.fileName = work_ + "/site.bmp";
    g_pictures.insert(g_pictures.begin(), picture);
    g_resultSettings.viewFlags[kResultPictures] = 0;
    RunIdleUpdates();
    EXPECT_FALSE(State(kCmdModifyObjects).enabled);
    g_resultSettings.viewFlags[kResultPictures] = 1;
    RunIdleUpdates();
    EXPECT_TRUE(State(kCmdModifyObjects).enabled);
    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeModifyPictures);
    EXPECT_EQ(Prompt(), "Modify Pictures:  Select the picture to modify");
    StepTo(2);
    EXPECT_EQ(g_currentMode, kModeModifyObjects) << Log();
    EXPECT_EQ(Prompt(), "Modify Objects:  Select objects to move, scale, or delete");
}

}  // namespace
