// Bravik CONTOUR's shell on the headless interface: its frame with its three bars of its own, the status
// panes and an empty view, the view flags of a new problem, and the command states with no problem open.
#include <gtest/gtest.h>

#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::framework;
using namespace vh::contourcore;
using namespace vh::slope;

namespace {

class Bravik3 : public Bravik3Session {
  protected:
    const vh::ToolBarResource* Bar(int id) const {
        const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
        if (!bars) return nullptr;
        for (const vh::ToolBarResource* bar : bars->toolBars)
            if (bar->id == id) return bar;
        return nullptr;
    }
};

TEST_F(Bravik3, StartsWithItsFrameBarsAndPanesOnAnEmptyProblem) {
    Start("");
    ASSERT_NE(g_frameWindow, nullptr);
    EXPECT_EQ(g_frameWindow->Text(), "Bravik CONTOUR - (untitled)");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 6u);  // standard, grid, zoom, view preferences, mode, method
    EXPECT_NE(Bar(3043), nullptr);
    EXPECT_NE(Bar(600), nullptr);
    const vh::ToolBarResource* method = Bar(2075);
    ASSERT_NE(method, nullptr);
    // View / Method Bar shows and hides it as it does the shared bars.
    EXPECT_EQ(State(2075).check, 1);
    vh::SendMessage(g_frameWindow, WM_COMMAND, 2075, 0);
    backend_->Settle();
    EXPECT_EQ(State(2075).check, 0);
    EXPECT_EQ(Pane(kPaneMessage), "For Help, press F1");
    EXPECT_EQ(Pane(kPaneX).substr(0, 3), "X: ");
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_EQ(g_currentMode, kModeNone);
    // The Method bar's list is empty until a problem names its methods.
    vh::Window* combo = g_frameWindow->Child(kCmdMethodCombo);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->Kind(), vh::WindowKind::Plain);
}

// A new problem shows what the slope program shows by default; the field programs' flags do not leak in.
TEST_F(Bravik3, ANewProblemHasTheSlopeViewFlags) {
    Start("");
    const std::int32_t* flags = g_resultSettings.viewFlags;
    struct Case {
        int flag;
        int shown;
    };
    const Case cases[] = {
        {kResultLines, 1},       {kResultCentres, 1},      {kResultContours, 1},    {kResultAllFactors, 0},
        {kResultMethodPlace, 2}, {kResultSketch, 1},       {kResultAxes, 1},        {kResultPoints, 0},
        {kResultNumbers, 0},     {kResultMesh, 0},         {kResultPictures, 1},    {kResultSlices, 1},
        {kResultSoilColours, 1}, {kResultPorePressure, 1}, {kResultAnchorLoads, 1}, {kResultPressureLines, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(flags[c.flag], c.shown) << c.flag;
    // The toggles show and flip their flags: Points off, then on with its button.
    EXPECT_EQ(State(285).check, 0);
    EXPECT_EQ(State(287).check, 1);
    vh::SendMessage(g_frameWindow, WM_COMMAND, 285, 0);
    EXPECT_EQ(flags[kResultPoints], 1);
    // Point numbers shown bring their points; points hidden take their numbers.
    vh::SendMessage(g_frameWindow, WM_COMMAND, 285, 0);
    vh::SendMessage(g_frameWindow, WM_COMMAND, 4050, 0);
    EXPECT_EQ(flags[kResultNumbers], 1);
    EXPECT_EQ(flags[kResultPoints], 1);
}

TEST_F(Bravik3, WithNoProblemOpenTheCommandsThatNeedOneAreDisabled) {
    Start("");
    struct Case {
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {kCmdResultNew, true},
        {kCmdResultOpen, true},
        {kCmdResultHelpTopics, true},
        {kCmdAbout, true},
        {kCmdZoomDialog, true},
        {kCmdGridDialog, true},
        {kCmdResultRedraw, true},
        {kCmdCopyAll, true},
        {kCmdSaveDefaultSettings, true},
        {kCmdDefaultMethod, true},
        {kCmdMethodCombo, true},
        {285, true},
        {4059, true},
        {kCmdResultSave, false},
        {kCmdResultExport, false},
        {kCmdAxes, false},
        {kCmdSlopeImportPicture, false},
        {kCmdSketchLines, false},
        {kCmdModifyObjects, false},
        {kCmdViewMethod, true},
        // Without a problem no result tool is offered; the tools still to come never are.
        {138, false},
        {139, false},
        {151, false},
        {152, false},
        {154, false},
        {155, false},
        {156, false},
        {40007, false},
    };
    for (const Case& c : cases) EXPECT_EQ(State(c.command).enabled, c.enabled) << c.command;
}

// F1 in a dialog shows the slope program's own topic where it has one, the shared topic elsewhere.
TEST_F(Bravik3, DialogsShowTheSlopeProgramsHelpTopics) {
    const struct {
        int dialog, context;
    } cases[] = {{1000, 11108},  {2031, 31501},  {2032, 31504}, {2033, 31504},  {2034, 31504},
                 {2043, 31405},  {2050, 31401},  {2051, 31503}, {31405, 31402}, {31406, 162478},
                 {31408, 31405}, {31410, 31505}, {2036, 11303}, {2044, 11304}};
    for (const auto& c : cases) EXPECT_EQ(Traits().GetDialogHelpContext(c.dialog), c.context) << c.dialog;
}

}  // namespace
