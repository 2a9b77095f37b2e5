// The drawing's Print dialog and job on the headless backend with the recording printer (a letter sheet
// of 2550 x 3300 pixels at 300 dpi, all printable: 2159 x 2794 tenths of a millimetre).
#include <gtest/gtest.h>

#include <sstream>

#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/printing/drawing_print_dialog.h"
#include "framework/printing/function_graph_page.h"
#include "framework/printing/print_drawing.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_options.h"
#include "framework/printing/print_progress.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/print_service.h"
#include "platform/ui/ui_resources.h"
#include "tests/framework/page/fake_view.h"
#include "testsupport/script_backend.h"

using namespace vh::framework;

namespace {

// The tests search the log for these texts, so a changed wording here must be changed in the
// expectations as well.
const vh::StringEntry kStrings[] = {
    {1031, "Wendal DEFINE"},
    {1051, "Data value must be a valid floating point number."},
    {1052, "Data value must be a valid floating point number > 0."},
    {1076, "No active printer found."},
    {1077, "Cannot write to printer."},
    {1108, "Page "},
    {1109, " of "},
    {1277, "The maximum scaling factor for this page size is "},
    {1760, "Nothing to print."},
    {1761, "of '"},
    {1762, "' on the"},
    {1763, "Printer Files (*.prn)|*.prn|All Files (*.*)|*|"},
    {1764, "prn"},
    {1770, "Print To File"},
};
const vh::StringTable kTable{"test", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

constexpr int kSheetHeight = 2794;

// A problem of one box whose extents the test sets; its drawing notes each sheet's clip.
struct BoxProduct : ProductTraits {
    // Called once for each printed sheet, which makes the length of clips a sheet count that does
    // not depend on the recording printer.
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override {
        clips.push_back(clip);
        flags.push_back(viewFlag);
        dc.Rectangle(clip.left, clip.top, clip.right, clip.bottom);
    }
    // Printing only appends here, so a test that prints several jobs clears the list between them.
    std::vector<vh::Rect> clips;
    std::vector<int> flags;
};

// Printing works on global state: the setup, the options, the page, the recorded jobs and the
// registered callbacks. SetUp puts these into a known condition before each test, and TearDown
// unhooks what points into the fixture.
class DrawingPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        StartPage();
        SetProductTraits(&product);
        // Without objects the box is left untouched, which is how the caller learns that there is
        // nothing to print.
        SetObjectsExtentsCollector([this](float box[4]) {
            if (!haveObjects) return;
            for (int i = 0; i < 4; ++i) box[i] = objects[i];
        });
        vh::ClearRecordedPrintJobs();
        vh::FailRecordedPage(0);
        InitPrintSetup();
        InitPrintOptions();
        // An empty host drops callbacks left by an earlier test, such as the one that presses
        // Cancel.
        SetPrintHost({});
    }
    // The collector and the product point into this fixture, so they must be unregistered before
    // it is destroyed.
    void TearDown() override {
        vh::FailRecordedPage(0);
        SetObjectsExtentsCollector(nullptr);
        SetProductTraits(nullptr);
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    void UseScript(const std::string& script) {
        // Emptying the log first means Log() covers only what happened since the latest script was
        // installed.
        log_.str("");
        vh::test::InstallScript(script, log_);
    }

    // Runs the Print dialog over the given script and reads the count it shows when OK or Cancel is
    // pressed.
    int RunDialog(const std::string& script, std::string* count = nullptr, int* zoomButton = nullptr) {
        UseScript(script);
        g_printSetup.templateId = kDrawingPrintDialog;
        g_printSetup.setupOnly = false;
        g_printSetup.customData = reinterpret_cast<std::intptr_t>(&g_printOptions);
        // The hook looks at the controls before it passes the message on, because handling OK or
        // Cancel may close the dialog. If OK is refused and another button follows, the values
        // read at the last press remain.
        g_printSetup.hook = [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
            if (m == WM_COMMAND && (vh::LOWORD(w) == IDOK || vh::LOWORD(w) == IDCANCEL)) {
                if (count) *count = vh::GetDlgItemText(&d, kPrintPageCountText);
                if (zoomButton)
                    for (int id = kPrintFitButton; id <= kPrintCustomZoomButton; ++id)
                        if (vh::IsDlgButtonChecked(&d, id)) *zoomButton = id;
            }
            return PrintDialogHook(d, m, w, l);
        };
        // The result is 1 when the dialog was accepted and 0 when it was cancelled.
        return vh::RunPrintDialog(g_printSetup) ? 1 : 0;
    }

    std::string Log() const { return log_.str(); }

    FakeView view{800, 600};
    BoxProduct product;
    bool haveObjects = true;
    float objects[4] = {0, 0, 40, 30};  // metres at 1:200: 200 x 150 mm on paper at zoom 1
    std::ostringstream log_;
};

// Four figures must agree: the count shown in the dialog, the recorded pages, g_printPageCount and
// the calls to DrawProblem. At 300 % the width needs 600 / 215.9 = 2.8, so 3 sheets, and the
// height 450 / 279.4 = 1.6, so 2, which makes 6.
TEST_F(DrawingPrintTest, TheSheetCountOfTheDialogIsTheJobs) {
    struct Case {
        const char* name;
        const char* script;
        const char* count;
        std::size_t sheets;
    } cases[] = {
        {"default zoom: the objects fit one sheet", "click 1\n", "1", 1},
        {"300 %: 600 x 450 mm take three sheets across and two up", "set 330 300\nclick 1\n", "6", 6},
        {"a custom area of one sheet's width and two sheets' height",
         "set 500 0\nset 501 0\nset 504 43\nset 505 111\nclick 1\n", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::ClearRecordedPrintJobs();
        // Resets the zoom or custom area that the previous case left in the global options.
        InitPrintOptions();
        product.clips.clear();
        std::string count;
        ASSERT_EQ(RunDialog(c.script, &count), 1);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(PrintDrawing(g_printSetup), 1);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), c.sheets);
        EXPECT_EQ(g_printPageCount, static_cast<int>(c.sheets));
        EXPECT_EQ(product.clips.size(), c.sheets);
        EXPECT_FLOAT_EQ(g_zoom, 1.0f);  // the view's zoom is back
    }
}

TEST_F(DrawingPrintTest, ATallAreaPrintsItsLowerSheetFirst) {
    ASSERT_EQ(RunDialog("set 500 0\nset 501 0\nset 504 43\nset 505 111\nclick 1\n"), 1);
    EXPECT_EQ(PrintDrawing(g_printSetup), 1);
    ASSERT_EQ(product.clips.size(), 2u);
    // 43 m at 1:200 is 215 mm across (within a sheet's 215.9), 111 m is 555 mm up: two sheets of 279.4 mm,
    // the lower one full.
    EXPECT_EQ(product.clips[0].Width(), 2150);
    EXPECT_EQ(product.clips[0].Height(), kSheetHeight);
    EXPECT_EQ(product.clips[1].Width(), 2150);
    // The second sheet starts exactly where the first ends, so no strip is lost or printed twice.
    // Here y grows upwards, so the lower sheet has the smaller values.
    EXPECT_EQ(product.clips[1].top, product.clips[0].bottom);
    // The upper sheet holds the remainder: 5550 - 2794 = 2756 tenths of a millimetre.
    EXPECT_EQ(product.clips[1].Height(), 5550 - kSheetHeight);
    EXPECT_EQ(product.flags, (std::vector<int>{0, 0}));
}

// The scripts end with Cancel, so the result is 0, yet the count and the checked button are still
// read at that press. The Default case types 250 before 100, so that it is the return to the
// view's zoom that checks the button. At 150 % the drawing is 300 x 225 mm, which takes two sheets
// across and one up.
TEST_F(DrawingPrintTest, TheZoomButtonsFollowTheTypedPercentage) {
    struct Case {
        const char* name;
        const char* script;
        int button;
        const char* count;
    } cases[] = {
        {"Fit to Page shows one sheet", "click 1007\nclick 2\n", kPrintFitButton, "1"},
        {"the view's zoom typed checks Default", "set 330 250\nset 330 100\nclick 2\n", kPrintDefaultButton,
         "1"},
        {"another zoom checks Custom", "set 330 150\nclick 2\n", kPrintCustomZoomButton, "2"},
        {"a zoom of 0 counts no sheets", "set 330 0\nclick 2\n", kPrintCustomZoomButton, "ERR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitPrintOptions();
        std::string count;
        // Starts at 0, which is no button's id, so a dialog with nothing checked fails the
        // comparison.
        int button = 0;
        EXPECT_EQ(RunDialog(c.script, &count, &button), 0);
        EXPECT_EQ(button, c.button);
        EXPECT_EQ(count, c.count);
    }
}

// A refused OK shows a message and leaves the dialog open. The script therefore answers the
// message first and then needs Cancel to get out, which gives the result 0.
TEST_F(DrawingPrintTest, OkRefusesAZeroZoomAndOneAboveTheMaximum) {
    EXPECT_EQ(RunDialog("set 330 0\nclick 1\nanswer ok\nclick 2\n"), 0);
    EXPECT_NE(Log().find("Data value must be a valid floating point number > 0."), std::string::npos);
    // Truncating and then adding 1 gives the first whole percentage above the limit: a maximum
    // zoom of 12.345 gives 1234 + 1 = 1235.
    const std::string tooMuch = std::to_string(static_cast<long long>(g_maxZoom * 100) + 1);
    EXPECT_EQ(RunDialog("set 330 " + tooMuch + "\nclick 1\nanswer ok\nclick 2\n"), 0);
    EXPECT_NE(Log().find("The maximum scaling factor for this page size is "), std::string::npos) << Log();
}

// The command has to stop before a job is started, so the recorder must stay empty as well.
TEST_F(DrawingPrintTest, NothingToPrintWithoutObjects) {
    haveObjects = false;
    UseScript("");
    EXPECT_EQ(PrintDrawingCommand(), 0);
    EXPECT_NE(Log().find("Nothing to print."), std::string::npos);
    EXPECT_TRUE(vh::RecordedPrintJobs().empty());
}

TEST_F(DrawingPrintTest, AFailedOrCancelledJobIsAbandonedAndReportsFailure) {
    {
        SCOPED_TRACE("the printer refuses the third sheet");
        ASSERT_EQ(RunDialog("set 330 300\nclick 1\n"), 1);
        // Six sheets are due at 300 %, so a failure at the third shows that the rest are not sent.
        // The refused sheet is still among the recorded pages, hence 3 and not 2.
        vh::FailRecordedPage(3);
        UseScript("");
        EXPECT_EQ(PrintDrawing(g_printSetup), 0);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_FALSE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 3u);
        EXPECT_NE(Log().find("Cannot write to printer."), std::string::npos);
        // The failure setting is global and would otherwise hit the job of the next block too.
        vh::FailRecordedPage(0);
    }
    {
        SCOPED_TRACE("Cancel pressed while the first sheet prints");
        vh::ClearRecordedPrintJobs();
        PrintHost host;
        host.setToolDialog = [](vh::Window* progress) {
            // The message is posted, not sent, so it waits in the queue until the print job
            // handles messages, by which time the first sheet is under way.
            if (progress) vh::PostMessage(progress, WM_COMMAND, IDCANCEL);
        };
        SetPrintHost(host);
        UseScript("");
        EXPECT_EQ(PrintDrawing(g_printSetup), 0);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_FALSE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
        // Cancelling returns 0 like a failure, but must not be reported as a printer error.
        EXPECT_EQ(Log().find("Cannot write to printer."), std::string::npos);
    }
}

// The origin centres the graph on paper of 2160 x 2790 tenths of a millimetre. The small graph
// gets x = (1000 - 2160) / 2 = -580 and y = 800 + 1990 / 2 = 1795. The wide one overflows by 3000
// - 2160 = 840, which is taken off both sides, leaving 2160 x 1160 with its origin at (0, 1975).
TEST_F(DrawingPrintTest, TheFunctionGraphPrintsCentredOnOnePageWithoutItsSelectedPoint) {
    // The recording paper is 216 x 279 mm as its device reports it (whole millimetres).
    struct Case {
        const char* name;
        vh::Size graph;
        vh::Size drawn;
        vh::Point origin;
    } cases[] = {
        {"a graph smaller than the paper",
         {1000, 800},
         {1000, 800},
         {(1000 - 2160) / 2, 800 + (2790 - 800) / 2}},
        {"a graph too wide shrinks both sides by its overflow",
         {3000, 2000},
         {2160, 1160},
         {0, 1160 + (2790 - 1160) / 2}},
    };
    vh::Window* owner = vh::CreateWindow(1, nullptr, vh::DefWindowProc, vh::Rect{0, 0, 200, 200});
    vh::Window* window = vh::CreatePopupWindow(2, owner, vh::DefWindowProc, vh::Rect{0, 0, 100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::ClearRecordedPrintJobs();
        vh::Size drawn;
        vh::Point origin;
        bool marker = true;
        std::vector<bool> markerWhileDrawn;
        FunctionGraphSource source;
        source.window = window;
        source.size = c.graph;
        source.draw = [&](vh::DeviceContext& dc, vh::Size size) {
            drawn = size;
            origin = dc.GetWindowOrg();
            markerWhileDrawn.push_back(marker);
        };
        // Returns the former state, so that the printing code can put the marker back as it found
        // it.
        source.showSelectedMarker = [&](bool shown) {
            const bool was = marker;
            marker = shown;
            return was;
        };
        SetFunctionGraphSource(source);
        UseScript("answer ok\n");
        EXPECT_EQ(PrintFunctionGraphPage(nullptr), 1);
        ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
        EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
        EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(origin, c.origin);
        // Comparing the whole vector checks two things: the graph was drawn exactly once, and the
        // marker was hidden at that moment.
        EXPECT_EQ(markerWhileDrawn, std::vector<bool>{false});
        EXPECT_TRUE(marker);
        // The owner window must accept input again once the printing is over.
        EXPECT_TRUE(vh::IsWindowEnabled(owner));
    }
    // Also lets go of the callbacks, which refer to variables of the loop above.
    SetFunctionGraphSource({});
    EXPECT_EQ(PrintFunctionGraphPage(nullptr), 0);  // no graph window
}

}  // namespace
