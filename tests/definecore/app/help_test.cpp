/*
 * Checks how a help request is turned into a topic number, a page path and a viewer call. The Help
 * fixture installs a small product and a viewer that only records, so a test calls a Show function
 * and reads the resulting HelpRequest back. The product and the viewer are process-wide settings,
 * set before each test body and cleared after it. The last two tests leave the recorder aside: one
 * opens the real viewer dialog under each matching resource folder, the other turns a page on disk
 * into plain text.
 */
#include "framework/app/help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/app/help_viewer.h"
#include "framework/product/product_traits.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/ui_resources.h"
#include "tests/definecore/app/view_test_support.h"
#include "testsupport/script_backend.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

// Each table knows a single id, so a context other than the default shows which table was asked:
// 105 is known to the menus, 1180 to the tool bar and 3100 to the dialogs.
class HelpProduct : public ProductTraits {
  public:
    int GetCommandHelpContext(int id) const override { return id == 105 ? 11106 : kDefaultHelpContext; }
    int GetToolBarHelpContext(int id) const override { return id == 1180 ? 11601 : kDefaultHelpContext; }
    int GetDialogHelpContext(int id) const override { return id == 3100 ? 11101 : kDefaultHelpContext; }
    std::string HelpFolderName() const override { return "wendal"; }
};

class Help : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        SetProductTraits(&product);
        // The lambda holds this fixture's pointer, so TearDown has to clear the viewer before the
        // fixture is destroyed. Its return value is the viewer's success, which a test can turn to
        // false through answer.
        SetHelpViewer([this](const HelpRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }
    void TearDown() override {
        SetHelpViewer(nullptr);
        SetProductTraits(nullptr);
        ViewTest::TearDown();
    }
    HelpProduct product;
    std::vector<HelpRequest> requests;
    bool answer = true;
};

TEST_F(Help, PagesLieInTheProductsFolderBesideTheExecutables) {
    const std::string folder = GetHelpFilePath();
    // Only the tail is compared, because the front of the path depends on where the test
    // executable lies.
    EXPECT_EQ(folder.substr(folder.size() - std::string("/../share/varnholt/help/wendal/").size()),
              "/../share/varnholt/help/wendal/");
    EXPECT_EQ(HelpPagePath(kHelpContext, 11102), folder + "11102.html");
    EXPECT_EQ(HelpPagePath(kHelpFinder, 0), folder + "contents.html");
}

TEST_F(Help, TopicsReachTheViewerByContext) {
    // 3100 is found in the dialog table and gives 11101. 3051 is in no table, so the request still
    // goes out, with the default context.
    ShowHelpForCommand(3100);
    ShowHelpForCommand(3051);
    ShowUsingHelp();
    ShowHelpContents();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].context, 11101);
    EXPECT_EQ(requests[1].context, kDefaultHelpContext);
    EXPECT_EQ(requests[2].context, kUsingHelpContext);
    EXPECT_EQ(requests[3].command, kHelpFinder);
    EXPECT_FALSE(requests[0].pageInstalled);  // no pages in the build tree
}

TEST_F(Help, TrackingAskesTheMenuTableOrTheToolBarTable) {
    EXPECT_EQ(GetTrackingHelpContext(105, true), 11106);
    // The same id with the flag off asks the tool bar table, which does not know 105 and answers
    // with the default.
    EXPECT_EQ(GetTrackingHelpContext(105, false), kDefaultHelpContext);
    EXPECT_EQ(GetTrackingHelpContext(1180, false), 11601);
}

TEST_F(Help, AViewerThatFailsIsReported) {
    answer = false;
    EXPECT_EQ(ShowHelpContext(11102), 0);
    EXPECT_NE(log_.str().find("message:"), std::string::npos);
}

// Every DEFINE and CONTOUR program opens its help in the viewer, on the page of the topic asked for (the
// solvers tell it in a message box of their own, the launcher has no help): each carries the viewer's
// dialog.
TEST_F(Help, EveryProgramWithTheViewerOpensItOnTheTopic) {
    const std::string page = std::filesystem::temp_directory_path() / "help-topic-11505.html";
    std::ofstream(page) << "<h1>KeyIn Material Properties</h1>";
    HelpRequest request;
    request.context = 11505;
    request.page = page;
    request.pageInstalled = true;
    std::string shown;
    // Title and text are read from the topmost dialog when help is asked for, that is, while the
    // viewer is still open, and kept in shown for the check afterwards.
    vh::SetDialogHelpHandler([&shown](int) {
        if (vh::Dialog* viewer = vh::TopmostDialog())
            shown = viewer->Text() + ": " + vh::GetDlgItemText(viewer, kHelpViewerText);
    });
    for (const auto& entry : std::filesystem::directory_iterator(VH_FIXTURES "/../../resources")) {
        const std::string program = entry.path().filename();
        const char kind = program.empty() ? ' ' : program.back();
        // Only folders whose name ends in 1 or 3 are tried. The blank for an empty name avoids
        // calling back() on an empty string.
        if (kind != '1' && kind != '3') continue;
        SCOPED_TRACE(program);
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(entry.path(), error)) << error;
        // Emptied for each program, so that text caught from the one before cannot satisfy this
        // check.
        shown.clear();
        ASSERT_NE(vh::test::InstallScript("help\n", log_), nullptr);
        EXPECT_TRUE(ShowHelpInViewer(request));
        EXPECT_NE(shown.find("Help: KeyIn Material Properties"), std::string::npos) << shown;
    }
    vh::SetDialogHelpHandler(nullptr);
    std::filesystem::remove(page);
}

TEST(HelpViewer, ShowsThePageWithoutItsMarkup) {
    // mkstemp writes the final name into this array, so it must be writable. Its descriptor is
    // closed at once because the stream below opens the file again by name.
    char path[] = "/tmp/help-page-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path)
        << "<html><body><h1>Draw Nodes</h1>\n<p>Click &amp; place &lt;nodes&gt;.</p></body></html>";
    HelpRequest installed;
    installed.context = 11601;
    installed.page = path;
    installed.pageInstalled = true;
    // The end of the heading becomes a line break, the tags go, and the entities become their
    // characters: &amp; gives & and &lt;nodes&gt; gives <nodes>.
    EXPECT_EQ(HelpPageText(installed), "Draw Nodes\nClick & place <nodes>.");
    std::remove(path);
}

}  // namespace
