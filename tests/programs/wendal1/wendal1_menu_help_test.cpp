#include <gtest/gtest.h>

#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/app/help.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1MenuHelp = Wendal1Session;

TEST_F(Wendal1MenuHelp, F1OverAHighlightedMenuItemShowsThatItemsTopic) {
    std::vector<int> contexts;
    SetHelpViewer([&](const HelpRequest& r) {
        contexts.push_back(r.command == kHelpFinder ? -1 : r.context);
        return true;
    });
    Start("command 172\n");
    Step();  // Draw Nodes: F1 outside the menus names the tool
    auto highlight = [](int command) {
        vh::SendMessage(g_frameWindow, WM_MENUSELECT, vh::MAKEWPARAM(command, 0), 0);
    };
    auto f1 = [] { vh::InvokeCommand(g_frameWindow, 57670); };

    highlight(102);  // File/Open
    f1();
    highlight(105);  // File/Save As
    f1();
    highlight(0);  // the menu closed
    f1();
    // While the tool drags, F1 gives no help, whatever was highlighted.
    highlight(102);
    vh::SetCapture(g_viewWindow);
    f1();
    vh::ReleaseCapture();
    SetHelpViewer(nullptr);
    EXPECT_EQ(contexts, (std::vector<int>{11102, 11106, 11601}));
}

TEST_F(Wendal1MenuHelp, F1InADialogShowsTheDialogsTopic) {
    std::vector<int> contexts;
    SetHelpViewer([&](const HelpRequest& r) {
        contexts.push_back(r.context);
        return true;
    });
    // Zoom, Grid and Toolbars, each asked for help and closed.
    Start("command 142\nhelp\nclick 2\ncommand 143\nhelp\nclick 2\ncommand 40010\nhelp\nclick 2\n");
    while (Step()) {
    }
    SetHelpViewer(nullptr);
    EXPECT_EQ(contexts, (std::vector<int>{11304, 11303, 142478}));
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
}

}  // namespace
