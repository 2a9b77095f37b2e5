// Wendal DEFINE prints headless: File/Print of the whole drawing and Print Selection of a dragged
// rectangle, on the recording printer, and File/Print to a PDF file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/page/page_state.h"
#include "framework/printing/print_options.h"
#include "platform/ui/print_service.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1Print = Wendal1Session;

constexpr const char* kFixture = VH_FIXTURES "/seepage/draw_every_kind.wnd";

TEST_F(Wendal1Print, FilePrintAndPrintSelectionPrintTheirAreas) {
    Start(
        "command 200\n"
        "click 1\n"
        "command 255\n"
        "click 1\n");
    ASSERT_EQ(LoadSeepageDataFile(kFixture), 1);
    vh::ClearRecordedPrintJobs();

    Step();  // File/Print: the dialog opens for all objects and takes its OK
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.document, "Wendal DEFINE");
    EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
    EXPECT_EQ(g_printOptions.areaChoice, kPrintAreaAll);
    EXPECT_TRUE(vh::IsWindowEnabled(g_frameWindow));
    EXPECT_EQ(g_modelessDialog, nullptr);

    Step();  // Print Selection: a rectangle dragged across the view
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(100, 300));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(100, 300));
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, MK_LBUTTON, vh::MAKELPARAM(250, 150));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(250, 150));  // the dialog: OK
    backend_->Settle();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 2u);
    EXPECT_TRUE(vh::RecordedPrintJobs()[1].completed);
    EXPECT_EQ(g_printOptions.areaChoice, kPrintAreaCustom);
    // Dragged up and to the right: the press is the lower-left corner.
    EXPECT_LT(g_printArea[0], g_printArea[2]);
    EXPECT_LT(g_printArea[1], g_printArea[3]);
    EXPECT_FLOAT_EQ(g_printZoom, g_zoom);
    EXPECT_EQ(g_currentMode, 0);
}

// Print to file asks for the file's name and writes the drawing there as a PDF.
TEST_F(Wendal1Print, PrintToFileWritesTheDrawingAsAPdf) {
    const std::string pdf = folder_ + "/problem.pdf";
    Start("command 200\ncheck 1040 1\nclick 1\nfile " + pdf + "\n");
    ASSERT_EQ(LoadSeepageDataFile(kFixture), 1);
    vh::ClearRecordedPrintJobs();
    Step();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.outputFile, pdf);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_NE(bytes.find("/Count 1 >>"), std::string::npos);
}

}  // namespace
