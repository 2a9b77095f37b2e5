/*
 * Drives the project dialog with scripted steps and checks what it leaves in the problem, the
 * clipboard and the print jobs. The fixture gives each test the same project texts, an empty file
 * path and a frame window, so expected strings can be written out in full.
 */
#include "definecore/projectid/project_id_dialog.h"

#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/print_service.h"
#include "testsupport/wendal1_dialog_session.h"

using namespace vh::definecore;

namespace {

class ProjectId : public Wendal1DialogSession {
  protected:
    void SetUp() override {
        Wendal1DialogSession::SetUp();
        vh::framework::SetDataFilePath("");
        vh::ClearKeptClipboard();
        vh::ClearRecordedPrintJobs();
        frame = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{0, 0, 400, 300});
        // The tests check this window to see whether the dialog disables the frame and enables it
        // again.
        g_frameWindow = frame;
        g_problem.project.title = "Dam";
        g_problem.project.comments = "Steady seepage";
        g_problem.project.lastSavedDate = "26/12/14";
        g_problem.project.lastSavedTime = "01:02:03";
    }
    void TearDown() override {
        // These globals outlive the test, so they are cleared to keep the next one from seeing
        // this test's windows.
        g_frameWindow = nullptr;
        g_modelessDialog = nullptr;
        vh::framework::SetDataFilePath("");
        Wendal1DialogSession::TearDown();
    }
    // The defaults are the Steady-State and 2-D codes of the settings test below.
    vh::Dialog* Open(int kind = 360, int view = 363) { return OpenProjectIdDialog(nullptr, {kind, view}); }

    vh::Window* frame = nullptr;
};

TEST_F(ProjectId, ListsTheProblemsSettings) {
    struct Case {
        const char* path;
        int kind, view;
        const char* file;
        const char* type;
        const char* shownView;
    } cases[] = {
        {"", 360, 363, "(untitled)", "Steady-State", "2-D"},
        {"/work/dams/dam.wnd", 361, 364, "dam.wnd", "Transient", "Axisymmetric"},
        {"c:\\old\\DAM.WND", 362, 365, "DAM.WND", "Consolidation", "Plan"},
        {"x.wnd", 368, 363, "x.wnd", "Density-Dependent", "2-D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        vh::framework::SetDataFilePath(c.path);
        const std::vector<std::string> expected = {
            std::string("File Name\t") + c.file, "Last Saved Date\t26/12/14", "Last Saved Time\t01:02:03",
            std::string("Analysis Type\t") + c.type, std::string("Analysis View\t") + c.shownView};
        // Comparing whole vectors also fixes the order of the rows and their count of five.
        EXPECT_EQ(ProjectSettingsRows({c.kind, c.view}), expected);
    }
}

TEST_F(ProjectId, OkStoresTheFieldsAndFreesTheFrame) {
    vh::Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(g_modelessDialog, dialog);
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_EQ(vh::GetDlgItemText(dialog, IDC_PROJECT_TITLE), "Dam");
    EXPECT_EQ(vh::GetDlgItem(dialog, IDC_PROJECT_SETTINGS)->Count(), 5);

    // The 100 characters are meant to exceed the limit, so the comments must come back cut to
    // kProjectTextMaxChars.
    Play("set 350 Dam, second stage\nset 351 " + std::string(100, 'c') + "\nclick 1\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(g_problem.project.title, "Dam, second stage");
    // the field takes no more than the problem keeps
    EXPECT_EQ(g_problem.project.comments, std::string(kProjectTextMaxChars, 'c'));
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(ProjectId, CopyTakesTheFieldsAsTheyStandAndCancelKeepsTheProblem) {
    Open();
    // Copy runs while the title is edited but not stored: the clipboard must show "Changed"
    // although the problem still holds "Dam" after Cancel.
    Play("set 350 Changed\nclick 241\nclick 2\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(vh::KeptClipboard().text,
              "Changed\r\nSteady seepage\r\nFile Name\t(untitled)\r\nLast Saved Date\t26/12/14\r\n"
              "Last Saved Time\t01:02:03\r\nAnalysis Type\tSteady-State\r\nAnalysis View\t2-D\r\n");
    EXPECT_EQ(g_problem.project.title, "Dam");
    EXPECT_EQ(g_modified, 0);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(ProjectId, EmptyFieldsLeaveTheTextToTheSettingsAndPrintGoesToThePrinter) {
    Open();
    // The answer stands before the print click so that it is ready when printing asks.
    Play("set 350 \nset 351 \nclick 241\nanswer ok\nclick 610\nclick 2\n");
    // Finding the text at position 0 means it starts with the file name row, so empty fields leave
    // no blank lines ahead of it.
    EXPECT_EQ(vh::KeptClipboard().text.rfind("File Name\t(untitled)\r\n", 0), 0u) << vh::KeptClipboard().text;
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.document, "Wendal DEFINE");
}

}  // namespace
