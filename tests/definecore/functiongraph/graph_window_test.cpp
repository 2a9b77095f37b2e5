/*
 * Checks the graph window around its drawing: where it opens, how it takes the editor's View
 * button and gives it back, how its tools switch, and what copying and printing produce. Commands
 * go through InvokeCommand, and the results are read from window state, the kept clipboard and the
 * recorded print jobs. Copy and print share one rule, that the selection's inverted markers belong
 * to the screen and must not appear in the output.
 */
#include "definecore/functiongraph/function_graph_window.h"
#include "framework/printing/function_graph_page.h"
#include "platform/gdi/emf_reader.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/print_service.h"
#include "platform/ui/window.h"
#include "tests/definecore/functiongraph/graph_test_support.h"

using namespace vh::definecore;
using graph_test::GraphTest;

namespace {

// Needs no fixture, since the placement is computed from the two rectangles alone.
TEST(GraphWindowPlacement, TakesTheWiderRoomBesideTheEditorAsASquareCentredOnTheScreen) {
    struct Case {
        const char* name;
        vh::Rect editor;
        // First case: 1280 - 500 leaves 780 on the right against 100 on the left, so the side is
        // 780 and the top (1024 - 780) / 2 = 122. In the third, 1180 is cut to 944, which leaves
        // 40 above and below. With no room at all, a square of 300 lies over the editor at the
        // screen's right edge.
        vh::Rect expected;
    } cases[] = {
        {"room on the right", {100, 200, 500, 600}, {500, 122, 1280, 902}},
        {"room on the left", {900, 200, 1200, 600}, {0, 62, 900, 962}},
        // with room above and below for the title bar and the tool bar
        {"wide room is limited to the screen's height", {10, 0, 100, 50}, {100, 40, 1044, 984}},
        {"an editor as wide as the screen", {0, 100, 1280, 900}, {980, 362, 1280, 662}},
    };
    const vh::Rect desktop{0, 0, 1280, 1024};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraphWindowPlacement(c.editor, desktop), c.expected);
    }
}

TEST_F(GraphTest, OpensBesideTheEditorWithItsTitleAndToolsAndGreysView) {
    host.Use({{0, 0, 0}});
    // A refusal returns 0, shows the message and leaves View enabled, so the user can add points
    // and try again.
    EXPECT_EQ(CreateGraphWindow(host), 0);
    EXPECT_EQ(GraphWindow(), nullptr);
    EXPECT_EQ(Messages(), "Error: Functions must contain at least two data points.\n");
    EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(host.editor, kEditorViewButton)));

    host.Use({{0, 0, 0}, {5, 5, 0}});
    // Called directly and not through Open, which would resize the window and hide the placement
    // checked below.
    ASSERT_EQ(CreateGraphWindow(host), 1);
    vh::Window* graph = GraphWindow();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Text(), "Conductivity (log10) vs. Pressure");
    EXPECT_EQ(graph->Owner(), host.editor);
    // The fixture's editor stands where the first placement case has it, hence the same rectangle.
    EXPECT_EQ(vh::ScreenRect(graph), (vh::Rect{500, 122, 1280, 902}));
    EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(host.editor, kEditorViewButton)));
    // Select Node is the tool it starts with.
    vh::UpdateCommandStates(graph);
    EXPECT_EQ(vh::GetCommandState(graph, kCmdGraphSelectPoint).check, 1);
    EXPECT_EQ(vh::GetCommandState(graph, kCmdGraphAddPoint).check, 0);
    ASSERT_NE(vh::WindowBars(graph), nullptr);
    ASSERT_EQ(vh::WindowBars(graph)->toolBars.size(), 1u);
    EXPECT_EQ(vh::WindowBars(graph)->toolBars[0]->buttons,
              (std::vector<int>{kCmdGraphSelectPoint, kCmdGraphAddPoint, kCmdGraphCopy, kCmdGraphPrint}));

    // Opening it again while it is open shows the same window.
    EXPECT_EQ(CreateGraphWindow(host), 1);
    // The second call returns 1 as well, so only the unchanged pointer shows that no other window
    // was made.
    EXPECT_EQ(GraphWindow(), graph);
}

TEST_F(GraphTest, ClosingGivesViewBackAndForgetsTheSelection) {
    Open();
    host.selection = {1};
    // Destroys the window from outside, without DestroyGraphWindow, so the cleanup has to hang on
    // the window's own end.
    vh::DestroyWindow(GraphWindow());  // the close box
    EXPECT_EQ(GraphWindow(), nullptr);
    EXPECT_TRUE(host.selection.empty());
    EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(host.editor, kEditorViewButton)));
    // Nothing is left to print.
    EXPECT_EQ(vh::framework::PrintFunctionGraphPage(nullptr), 0);
    // And it opens again.
    Open();
    EXPECT_NE(GraphWindow(), nullptr);
}

TEST_F(GraphTest, TheToolsSwitchBetweenAddingAndSelecting) {
    Open();
    vh::Window* graph = GraphWindow();
    host.selection = {0, 2};
    vh::InvokeCommand(graph, kCmdGraphAddPoint);
    EXPECT_TRUE(host.selection.empty());  // leaving the selecting tool clears the selection
    EXPECT_EQ(graph->Cursor(), IDC_CROSS);
    EXPECT_EQ(vh::GetCommandState(graph, kCmdGraphAddPoint).check, 1);
    EXPECT_EQ(vh::GetCommandState(graph, kCmdGraphSelectPoint).check, 0);
    vh::InvokeCommand(graph, kCmdGraphSelectPoint);
    EXPECT_EQ(graph->Cursor(), IDC_ARROW);
    EXPECT_EQ(vh::GetCommandState(graph, kCmdGraphSelectPoint).check, 1);
    // Select Node again keeps what is selected.
    host.selection = {1};
    // Only a change of tool clears the selection; choosing the current one again must not.
    vh::InvokeCommand(graph, kCmdGraphSelectPoint);
    EXPECT_EQ(host.selection, std::vector<int>{1});
}

TEST_F(GraphTest, CopyPutsTheGraphWithoutSelectionMarkersOnTheClipboardAsMetafiles) {
    Open();
    host.selection = {1};
    // Emptied first, so that contents left by an earlier copy cannot satisfy the checks.
    vh::ClearKeptClipboard();
    vh::InvokeCommand(GraphWindow(), kCmdGraphCopy);
    const vh::ClipboardContents& kept = vh::KeptClipboard();
    ASSERT_EQ(kept.kind, vh::ClipboardContents::Metafiles);
    EXPECT_FALSE(kept.metafiles.placeable.empty());
    vh::EnhancedMetafileInfo info;
    std::string fault;
    ASSERT_TRUE(vh::ReadEnhancedMetafile(kept.metafiles.enhanced, info, fault)) << fault;
    // The client area, 1016 page units (0.1 mm) square, in hundredths of a millimetre.
    EXPECT_EQ(info.frame, (vh::Rect{0, 0, 10160, 10160}));
    vh::RecordingDc played;
    // The target's top is 1016 and its bottom 0, so y grows upwards as it does on the graph's
    // page.
    ASSERT_TRUE(vh::PlayEnhancedMetafile(played, kept.metafiles.enhanced, vh::Rect{0, 1016, 1016, 0}, fault))
        << fault;
    bool caption = false, inverted = false;
    int markers = 0;
    for (const vh::DrawCall& c : played.Calls()) {
        caption = caption || c.text == "Pressure";
        inverted = inverted || c.state.rop2 == R2_NOT;
        markers += c.op == vh::DrawOp::Rectangle;
    }
    EXPECT_TRUE(caption);
    EXPECT_FALSE(inverted);
    // One for each entered point; a marker for the selected point would be a fourth.
    EXPECT_EQ(markers, 3);
}

TEST_F(GraphTest, PrintGreysTheToolsAndThePrintedGraphCarriesNoSelectionMarkers) {
    Open();
    vh::Window* graph = GraphWindow();
    host.selection = {1};
    // Puts the selected point's inverted marker on the window, so that printing has something to
    // take away.
    Paint();
    bool greyedWhilePrinting = false;
    int printed = 0;
    // Runs inside the print command, while the host's PrintPointsAndGraph is active, which is the
    // only moment at which the tools are grey. It holds references to the locals above and so must
    // not outlive the test.
    host.onPrint = [&] {
        greyedWhilePrinting = !vh::GetCommandState(graph, kCmdGraphCopy).enabled &&
                              !vh::GetCommandState(graph, kCmdGraphAddPoint).enabled;
        // What the editor's list print does for the graph's page, here as a job of its own.
        vh::ClearRecordedPrintJobs();
        printed = vh::framework::PrintFunctionGraphPage(nullptr);
    };
    // Answers the dialog that printing opens, and so has to be installed before the command is
    // sent.
    UseScript("answer ok\n");
    // Emptied after the paint and before the command, so that the count at the end covers the
    // print alone.
    drawnOutside.clear();
    vh::InvokeCommand(graph, kCmdGraphPrint);
    EXPECT_EQ(host.prints, 1);
    EXPECT_TRUE(greyedWhilePrinting);
    EXPECT_TRUE(vh::GetCommandState(graph, kCmdGraphCopy).enabled);
    ASSERT_EQ(printed, 1);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u);
    ASSERT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
    // The width of 12 is in tenths of a millimetre; at 300 dots per inch 1.2 mm would be about 14
    // dots.
    int pointMarkers = 0;
    bool caption = false, inverted = false;
    for (const vh::DrawCall& c : vh::RecordedPrintJobs()[0].pages[0]->Calls()) {
        caption = caption || c.text == "Conductivity (log10)";
        inverted = inverted || c.state.rop2 == R2_NOT;
        // 1.2 mm squares at the printer's 300 dots per inch
        if (c.op == vh::DrawOp::Rectangle && c.rect.right - c.rect.left == 12) ++pointMarkers;
    }
    EXPECT_TRUE(caption);
    EXPECT_FALSE(inverted);
    EXPECT_EQ(pointMarkers, 3);
    // The marker on the window was taken away for the print and put back after it.
    int inversions = 0;
    for (const vh::DrawCall& c : drawnOutside)
        inversions += c.state.rop2 == R2_NOT && c.op == vh::DrawOp::Rectangle;
    // Inverting once erases the marker and inverting again restores it; an odd count would leave
    // the window showing the wrong state.
    EXPECT_EQ(inversions, 2);
}

}  // namespace
