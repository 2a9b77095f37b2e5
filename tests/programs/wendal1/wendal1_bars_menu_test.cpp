/*
 * The frame's bars are shown and hidden through the right button menu, their commands and the
 * Toolbars dialog, and the status bar and window placement are followed from one start to the
 * next. Those last tests close the program and start it again within one session, so what closing
 * stores is what the next start reads. A saved placement is therefore examined or replaced after
 * Close and before the following Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/app/window_placement.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1Bars = Wendal1Session;

TEST_F(Wendal1Bars, TheRightButtonMenuNamesEveryBarInTheFramesOrder) {
    // One bar is hidden first so that the check marks below include a cleared one.
    Start("command 600\n");
    Step();  // hides the mode bar
    vh::SendMessage(g_frameWindow, WM_CONTEXTMENU, 0, vh::MAKELPARAM(50, 60));
    ASSERT_EQ(backend_->Popups().size(), 1u);
    std::vector<std::string> texts;
    std::vector<int> commands;
    for (const vh::MenuItem& item : backend_->Popups()[0]) {
        texts.push_back(item.kind == vh::MenuItem::Separator ? "-" : item.text);
        // Separators are recorded too, with command 0, which keeps both lists in step with the
        // menu's rows.
        commands.push_back(item.command);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Standard", "Grid", "Zoom", "View Preferences", "Mode", "-",
                                               "Status Bar", "-", "Toolbars..."}));
    EXPECT_EQ(commands, (std::vector<int>{603, 601, 602, 3043, 600, 0, 59393, 0, 40010}));
    // The check marks the menu shows.
    EXPECT_EQ(State(600).check, 0);
    EXPECT_EQ(State(602).check, 1);
    EXPECT_EQ(State(59393).check, 1);
}

TEST_F(Wendal1Bars, TheStatusBarIsSwitchedByItsCommandAndInTheToolbarsDialog) {
    Start(
        "command 59393\n"
        "command 59393\n"
        "command 40010\n"
        "check 2042 0\n"
        "check 2044 0\n");  // greyed while the status bar is off: the script fails here
    Step();
    EXPECT_FALSE(vh::IsStatusBarVisible(g_frameWindow));
    EXPECT_EQ(State(59393).check, 0);
    Step();
    EXPECT_TRUE(vh::IsStatusBarVisible(g_frameWindow));
    while (Step()) {
    }
    EXPECT_NE(log_.str().find("error: line 5"), std::string::npos) << log_.str();
    EXPECT_TRUE(backend_->Failed());
    // The script goes on after its failure by opening the dialog anew. Box 2042 has to be set
    // first, since 2044 is greyed while the status bar is off. Both changes hold although the
    // dialog is left with click 2.
    Continue(
        "command 40010\n"
        "check 2042 1\n"
        "check 2044 0\n"
        "click 2\n");
    while (Step()) {
    }
    backend_->Settle();
    EXPECT_FALSE(backend_->Failed()) << log_.str();
    EXPECT_TRUE(vh::IsStatusBarVisible(g_frameWindow));
    // The analysis information switched off leaves its pane no room.
    EXPECT_FALSE(vh::IsStatusPaneShown(g_frameWindow, 1));
    EXPECT_TRUE(vh::IsStatusPaneShown(g_frameWindow, 2));
}

TEST_F(Wendal1Bars, AHiddenStatusBarStaysHiddenAtTheNextStart) {
    Start("command 59393\n");
    Step();
    ASSERT_TRUE(Close());
    Start("");
    EXPECT_FALSE(vh::IsStatusBarVisible(g_frameWindow));
}

TEST_F(Wendal1Bars, ClosingMaximisedStoresFlag2AndTheNextStartOpensMaximised) {
    Start("");
    // Noted before maximising: this is the rectangle that must be saved and later restored, not
    // the desktop-sized one the window is moved to.
    const vh::Rect normal = g_frameWindow->WindowRect();
    vh::SetWindowShowState(g_frameWindow, vh::ShowState::Maximized);
    // The desktop's size while maximised; the place it returns to stays.
    g_frameWindow->Move(vh::DesktopRect());
    ASSERT_TRUE(Close());
    WindowPlacement saved;
    ASSERT_TRUE(ReadWindowPlacement(saved));
    EXPECT_EQ(saved.flags, kRestoreToMaximized);
    EXPECT_EQ(saved.showCommand, kShowMaximized);
    EXPECT_EQ(saved.normal, normal);

    Start("");
    EXPECT_EQ(g_frameWindow->GetShowState(), vh::ShowState::Maximized);
    EXPECT_EQ(g_frameWindow->RestoreRect(), normal);
    // Back to normal before the second close, so that the maximised flag is seen to be cleared
    // again.
    vh::SetWindowShowState(g_frameWindow, vh::ShowState::Normal);
    ASSERT_TRUE(Close());
    ASSERT_TRUE(ReadWindowPlacement(saved));
    EXPECT_EQ(saved.flags, 0u);
    EXPECT_EQ(saved.showCommand, kShowNormal);
}

TEST_F(Wendal1Bars, ASavedPlacementLargerThanTheDesktopIsClampedToIt) {
    Start("");
    ASSERT_TRUE(Close());
    const vh::Rect desktop = vh::DesktopRect();
    WindowPlacement huge;
    // 700 pixels wider and 400 taller than the desktop, so shifting the window cannot make it fit;
    // it has to shrink as well.
    huge.normal = vh::Rect{desktop.left - 300, desktop.top + 100, desktop.right + 400, desktop.bottom + 500};
    // Saved after Close, because closing stores the window's own placement and would overwrite
    // this one.
    SaveWindowPlacement(huge);
    Start("");
    const vh::Rect placed = g_frameWindow->WindowRect();
    EXPECT_GE(placed.left, desktop.left);
    EXPECT_GE(placed.top, desktop.top);
    EXPECT_LE(placed.right, desktop.right);
    EXPECT_LE(placed.bottom, desktop.bottom);
}

}  // namespace
