// Copy and print of a dialog's list and of a text block, on the headless backend: the clipboard text,
// the pages the recording printer keeps, and what a cancelled or failing print reports.
#include "framework/listoutput/list_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "framework/printing/print_document.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_progress.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/print_service.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/script_backend.h"

using namespace vh::framework;

namespace {

// The tests repeat two of these texts literally: 1031 as the document name of the print job and
// 1077 as the message logged when a page fails. Changing either here means changing the
// expectation too.
const vh::StringEntry kStrings[] = {
    {1031, "Wendal DEFINE"},
    {1076, "No active printer found."},
    {1077, "Cannot write to printer."},
    {1108, "Page "},
    {1109, " of "},
    {1761, "of '"},
    {1762, "' on the"},
    {1763, "Printer Files (*.prn)|*.prn|All Files (*.*)|*|"},
    {1764, "prn"},
    {1770, "Print To File"},
    {1869, "Not enough memory available."},
};
const vh::StringTable kTable{"test", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

// These are passed to CreateDialogParam as template ids, so the resources loaded in SetUp have to
// define them.
constexpr int kNodeDialog = 7001;
constexpr int kFunctionDialog = 7002;
constexpr int kListOnlyDialog = 7003;

// The recording printer's page: 3300 pixels high at 300 dpi, a 12-point font of 50 pixels (cell 60).
constexpr int kLineHeight = 60;
// The recording printer reaches the paper's edges: the text keeps half an inch (150 dots) from them.
constexpr int kMargin = 150;
constexpr int kLinesPerPage = (3300 - 2 * kMargin) / kLineHeight - 1;
// A line's place on the page: its number from the top (the first at one line height) and its column.
vh::Point At(int line, int x = 0) {
    // At(2, 750), for example, is the point 900, 270: 150 + 750 across and 150 + 2 * 60 down.
    return vh::Point{kMargin + x, kMargin + line * kLineHeight};
}

// Runs list output against the headless backend. A test installs a script that answers the
// dialogs, opens a list, prints or copies it, and then reads the recorded jobs, the kept clipboard
// or the log.
class ListOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        // The fixture's dialogs are parsed into a copy of the active resources, and that copy is
        // installed only once parsing has succeeded.
        vh::UiResources resources = vh::ActiveUiResources();
        std::ostringstream fixture;
        fixture << std::ifstream(VH_FIXTURES "/listoutput/dialogs.txt").rdbuf();
        ASSERT_TRUE(vh::ParseUiResources(fixture.str(), "dialogs.txt", resources, error)) << error;
        vh::SetUiResources(std::move(resources));
        // Recorded jobs, the page chosen to fail and the print host are global and would carry
        // over from an earlier test. Page 0 means that no page fails.
        vh::ClearRecordedPrintJobs();
        vh::FailRecordedPage(0);
        vh::framework::InitPrintSetup();
        vh::framework::SetPrintHost({});
    }
    void TearDown() override {
        vh::FailRecordedPage(0);
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    // Empties the log first, so that Log() holds just what the new script's run wrote. The stream
    // is handed over by reference and filled while dialogs are answered, so read it after
    // printing.
    void UseScript(const std::string& script) {
        log_.str("");
        vh::test::InstallScript(script, log_);
    }

    // A modeless dialog of the template holding the rows; the caller fills the rest.
    vh::Dialog* OpenList(int templateId, const std::vector<std::string>& rows) {
        // The dialog procedure returns 0 for whatever it receives, leaving messages to the default
        // handling. The caller owns the dialog and destroys it.
        vh::Dialog* dialog = vh::CreateDialogParam(
            templateId, nullptr, [](vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) { return 0; });
        EXPECT_NE(dialog, nullptr);
        // The list has id 240 in some templates and 3100 in others, such as kListOnlyDialog. A
        // template needs one of the two as soon as rows are given.
        vh::Control* list = vh::GetDlgItem(dialog, 240);
        if (!list) list = vh::GetDlgItem(dialog, 3100);
        for (const std::string& row : rows) list->AddString(row);
        return dialog;
    }

    // The texts of a recorded page in order, each with its position.
    static std::vector<std::pair<vh::Point, std::string>> Texts(const vh::RecordingDc& page) {
        std::vector<std::pair<vh::Point, std::string>> out;
        for (const vh::DrawCall& call : page.Calls())
            if (call.op == vh::DrawOp::Text) out.emplace_back(call.points.front(), call.text);
        return out;
    }

    std::string Log() const { return log_.str(); }

    // A member rather than a local of UseScript, because the installed script still writes to it
    // while the test prints.
    std::ostringstream log_;
};

TEST_F(ListOutputTest, CopyPutsTheTitleTheCaptionsAndTheRowsOnTheClipboard) {
    struct Case {
        const char* name;
        int templateId;
        const char* description;
        std::vector<std::string> rows;
        const char* text;
    } cases[] = {
        {"information: the title, then caption and value per row",
         kNodeDialog,
         "",
         {"X\t1.2500e+001", "Y\t-3.0000e+000"},
         "Node 12\r\nX\t1.2500e+001\r\nY\t-3.0000e+000\r\n"},
        {"function editor: title, description, a blank line and the column header",
         kFunctionDialog,
         "Clay",
         {"    1\t0.0000e+000\t1.0000e+001"},
         "Function # 3 : Clay\r\n\r\nPt. #\tTime\tHead/Flux\r\n    1\t0.0000e+000\t1.0000e+001\r\n"},
        {"function editor without a description",
         kFunctionDialog,
         "",
         {},
         "Function # 3\r\n\r\nPt. #\tTime\tHead/Flux\r\n"},
        {"no title: the rows alone, from list 3100", kListOnlyDialog, "", {"a\tb", "c"}, "a\tb\r\nc\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::Dialog* dialog = OpenList(c.templateId, c.rows);
        // Set in each case, also to an empty text. The expected title then drops the separator as
        // well: "Function # 3" instead of "Function # 3 : Clay".
        vh::SetDlgItemText(dialog, 440, c.description);
        EXPECT_EQ(CopyListToClipboard(dialog), 1);
        // The kind is checked beside the text, so that the copy is known to have been put there as
        // text. The expected text ends its last row with a line break too.
        EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Text);
        EXPECT_EQ(vh::KeptClipboard().text, c.text);
        vh::DestroyWindow(dialog);
    }
}

TEST_F(ListOutputTest, AListPrintsPageByPageWithItsTabStops) {
    // The header takes the first line: a page of rows spills its last row onto a second page.
    std::vector<std::string> rows;
    // 49 rows and the title make 50 lines for a page of 49, so rows 1 to 48 stay on the first page
    // and row 49 moves on.
    for (int i = 1; i <= kLinesPerPage; ++i) rows.push_back("Row " + std::to_string(i) + "\tx\ty");
    UseScript("answer ok\n");
    vh::Dialog* dialog = OpenList(kNodeDialog, rows);
    EXPECT_EQ(PrintListDialog(dialog), 1);

    const auto& jobs = vh::RecordedPrintJobs();
    // Asserted rather than expected, since the lines below index into the jobs.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].settings.document, "Wendal DEFINE");
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    EXPECT_EQ(vh::framework::g_printPageCount, 2);

    const auto first = Texts(*jobs[0].pages[0]);
    // One text for the title and three for each of the 48 rows, as the tabs split a row into
    // separately drawn pieces: 145 in all.
    ASSERT_EQ(first.size(), 1u + 3u * (kLinesPerPage - 1));
    EXPECT_EQ(first[0], std::make_pair(At(1), std::string("Node 12")));
    // Two tabs in the first row: three columns at thirds of the 2250 pixels between the margins.
    EXPECT_EQ(first[1], std::make_pair(At(2), std::string("Row 1")));
    // 2250 / 3 = 750, so the second column starts at 150 + 750 = 900 dots from the left edge.
    EXPECT_EQ(first[2], std::make_pair(At(2, 750), std::string("x")));
    EXPECT_EQ(first[3], std::make_pair(At(2, 1500), std::string("y")));
    EXPECT_EQ(first.back().first.y, At(kLinesPerPage).y);
    // The last line stays clear of the bottom margin.
    EXPECT_LE(first.back().first.y + kLineHeight, 3300 - kMargin);

    const auto second = Texts(*jobs[0].pages[1]);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0], std::make_pair(At(1), "Row " + std::to_string(kLinesPerPage)));
    vh::DestroyWindow(dialog);
}

TEST_F(ListOutputTest, TheColumnHeaderStandsTwoLinesBelowTheTitle) {
    UseScript("answer ok\n");
    vh::Dialog* dialog = OpenList(kFunctionDialog, {"    1\t0\t10"});
    EXPECT_EQ(PrintListDialog(dialog), 1);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    const auto texts = Texts(*vh::RecordedPrintJobs()[0].pages.at(0));
    // The title is text 0 and the three column captions are texts 1 to 3, which makes text 4 the
    // first piece of the row.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], std::make_pair(At(1), std::string("Function # 3")));
    EXPECT_EQ(texts[1], std::make_pair(At(3), std::string("Pt. #")));
    EXPECT_EQ(texts[4].first.y, At(4).y);
    vh::DestroyWindow(dialog);
}

// Passing a graph callback brings up a choice of what to print. Button 1 confirms: on its own it
// keeps the preset choice of both, while 1057 or 1058 first narrows it to the graph or the data.
TEST_F(ListOutputTest, TheGraphChoicesPrintTheGraphTheDataOrBoth) {
    struct Case {
        const char* name;
        const char* script;
        std::size_t pages;
        int graphs;
    } cases[] = {
        {"All: the list, then the graph", "click 1\n", 2, 1},
        {"Graph alone", "click 1057\nclick 1\n", 1, 1},
        {"Numerical Data alone", "click 1058\nclick 1\n", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The job count below is for one case, so the jobs of the previous case have to go.
        vh::ClearRecordedPrintJobs();
        UseScript(c.script);
        vh::Dialog* dialog = OpenList(kFunctionDialog, {"    1\t0\t10"});
        int graphs = 0;
        // The callback opens and closes its own page, which is why the graph adds a page to the
        // list's instead of sharing it. Its result tells whether the page could be ended.
        const int printed = PrintListDialog(dialog, [&](vh::framework::PrinterDC& dc) {
            ++graphs;
            vh::DeviceContext* page = vh::framework::StartPrintPage(dc);
            if (page) page->TextOut(0, 0, "graph");
            return vh::framework::EndPrintPage(dc) ? 1 : 0;
        });
        EXPECT_EQ(printed, 1);
        EXPECT_EQ(graphs, c.graphs);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), c.pages);
        vh::DestroyWindow(dialog);
    }
}

TEST_F(ListOutputTest, ATextBlockPrintsALineEachWithOneTabStopAtHalfThePage) {
    UseScript("answer ok\n");
    // The text mixes both kinds of line break and ends without one; "last" must still come out as
    // a line of its own.
    EXPECT_EQ(PrintTextBlock("Title:\tDam\r\nComments:\tnone\nlast"), 1);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    const auto texts = Texts(*vh::RecordedPrintJobs()[0].pages.at(0));
    // The single tab stop lies at 2250 / 2 = 1125 dots from the left margin.
    const std::vector<std::pair<vh::Point, std::string>> expected = {
        {At(1), "Title:"}, {At(1, 1125), "Dam"}, {At(2), "Comments:"}, {At(2, 1125), "none"}, {At(3), "last"},
    };
    EXPECT_EQ(texts, expected);
}

// A list or a text printed from the open tool dialog: while the job runs the progress dialog holds the
// tool-dialog slot; afterwards the tool dialog has it back and is enabled with the frame again, so that
// its buttons answer.
TEST_F(ListOutputTest, TheToolDialogThatPrintedKeepsItsSlotAndStaysUsable) {
    // Static because the window procedure below captures nothing and still has to reach it.
    static vh::Window* slot = nullptr;
    vh::Window* frame = vh::CreateWindow(
        1, nullptr,
        [](vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) -> vh::LRESULT {
            // The frame takes its tool dialog along when it is enabled or disabled.
            if (message == WM_ENABLE && slot) vh::EnableWindow(slot, wParam != 0);
            return vh::DefWindowProc(window, message, wParam, lParam);
        },
        vh::Rect{0, 0, 400, 300});
    vh::framework::PrintHost host;
    host.frame = frame;
    // These two functions are the print code's access to the slot: one stores a dialog there, the
    // other reads the current one back.
    host.setToolDialog = [](vh::Window* dialog) { slot = dialog; };
    host.toolDialog = [] { return slot; };
    vh::framework::SetPrintHost(host);
    struct Case {
        const char* name;
        std::function<int(vh::Dialog*)> print;
    } cases[] = {
        {"a list printed from View Information", [](vh::Dialog* dialog) { return PrintListDialog(dialog); }},
        {"a text printed from KeyIn Project ID", [](vh::Dialog*) { return PrintTextBlock("Title:\tDam"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::ClearRecordedPrintJobs();
        UseScript("answer ok\n");
        vh::Dialog* dialog = OpenList(kNodeDialog, {"X\t1.0000e+000"});
        // Makes the list the open tool dialog before printing starts, so there is something to be
        // put back.
        slot = dialog;
        EXPECT_EQ(c.print(dialog), 1);
        EXPECT_EQ(vh::RecordedPrintJobs().size(), 1u);
        // The progress dialog was stored here during the job, so the same pointer as before shows
        // that the slot was restored and not merely emptied.
        EXPECT_EQ(slot, dialog);
        EXPECT_TRUE(vh::IsWindowEnabled(dialog));
        EXPECT_TRUE(vh::IsWindowEnabled(frame));
        vh::DestroyWindow(dialog);
        // The dialog is gone now; a pointer left here would be used by the frame's WM_ENABLE
        // handling in the next round.
        slot = nullptr;
    }
    // The host refers to the frame, so it is withdrawn before the frame is destroyed.
    vh::framework::SetPrintHost({});
    vh::DestroyWindow(frame);
}

TEST_F(ListOutputTest, ACancelledOrFailedPrintIsAbandonedAndReportedAsNotPrinted) {
    // 98 rows and the title are 99 lines, or three pages of 49, 49 and 1. A job that stops after
    // one or two pages is therefore recognizably cut short.
    std::vector<std::string> rows(2 * kLinesPerPage, "row");
    {
        SCOPED_TRACE("the print dialog cancelled");
        UseScript("answer cancel\n");
        vh::Dialog* dialog = OpenList(kNodeDialog, rows);
        EXPECT_EQ(PrintListDialog(dialog), 0);
        // Cancelling before the job starts leaves no record at all, unlike the two cases below,
        // which leave an incomplete job.
        EXPECT_TRUE(vh::RecordedPrintJobs().empty());
        vh::DestroyWindow(dialog);
    }
    {
        SCOPED_TRACE("the printer refuses the second page");
        vh::ClearRecordedPrintJobs();
        // The refused page is still kept by the recorder, hence two recorded pages below although
        // just one was printed successfully.
        vh::FailRecordedPage(2);
        UseScript("answer ok\n");
        vh::Dialog* dialog = OpenList(kNodeDialog, rows);
        EXPECT_EQ(PrintListDialog(dialog), 0);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_FALSE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 2u);  // nothing after the failed page
        EXPECT_NE(Log().find("Cannot write to printer."), std::string::npos);
        // Switched off again so that in the next block the user's Cancel is the sole reason for
        // stopping.
        vh::FailRecordedPage(0);
        vh::DestroyWindow(dialog);
    }
    {
        SCOPED_TRACE("Cancel in the progress dialog while the first page prints");
        vh::ClearRecordedPrintJobs();
        vh::framework::PrintHost host;
        // The progress dialog is passed in here when it takes the slot, which gives the test a
        // handle to it. Cancel is posted, not sent, so it waits in the queue until the print job
        // processes messages. A null dialog means the slot is being emptied.
        host.setToolDialog = [](vh::Window* progress) {
            if (progress) vh::PostMessage(progress, WM_COMMAND, IDCANCEL);
        };
        vh::framework::SetPrintHost(host);
        UseScript("answer ok\n");
        vh::Dialog* dialog = OpenList(kNodeDialog, rows);
        EXPECT_EQ(PrintListDialog(dialog), 0);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_FALSE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
        EXPECT_EQ(Log().find("Cannot write to printer."), std::string::npos);  // the user's own choice
        vh::DestroyWindow(dialog);
    }
}

}  // namespace
