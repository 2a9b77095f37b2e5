/*
 * Drives the sketch tools as a user would and checks what they leave in the global sketch tables,
 * in the recorded drawing calls, in the drawing's extents and in a saved file. A script given to
 * Start or Continue holds commands and dialog answers: each Step plays the next line, and a dialog
 * that opens takes its answers from the lines that follow, so the script and the Step calls must
 * stay in the same order. Mouse clicks go to the view window as messages. Some tests start with an
 * empty script and fill the tables directly. Entries are read from slot 1 on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_transforms.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/split_lines.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/tab_pages.h"
#include "seepage/define/draw/seepage_extents.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::framework;

using namespace vh::seepage;

namespace {

using Wendal1Sketch = Wendal1Session;

// The scripts spell these control numbers out as 272 and 2078, so a change here has to be made
// there too.
constexpr int kTextEdit = 272;
constexpr int kTabs = 2078;

// Plays a whole click at a point in the view's pixels, counted from its top left corner.
// SendMessage returns only when the message has been handled, so the result, including that of a
// modal dialog opened by the click, can be checked on the next line.
void ClickView(int x, int y) {
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONDOWN, MK_LBUTTON, vh::MAKELPARAM(x, y));
    vh::SendMessage(g_viewWindow, WM_LBUTTONUP, 0, vh::MAKELPARAM(x, y));
}

// Ends the current tool. The position is fixed because it adds no point: after three left clicks
// and this one, the line tool leaves just two lines.
void RightClickView() {
    vh::SendMessage(g_viewWindow, WM_RBUTTONDOWN, 0, vh::MAKELPARAM(5, 5));
    vh::SendMessage(g_viewWindow, WM_RBUTTONUP, 0, vh::MAKELPARAM(5, 5));
}

// Keeps the calls in the order they were drawn, which lets the tests take the first text call for
// the first line of a label.
std::vector<vh::DrawCall> CallsOf(vh::DrawOp op, const std::vector<vh::DrawCall>& calls) {
    std::vector<vh::DrawCall> found;
    for (const vh::DrawCall& call : calls)
        if (call.op == op) found.push_back(call);
    return found;
}

// Records the sketch as the view draws it. The rectangle is far larger than the page, so no object
// is left out for lying outside the area to paint. Expected points have to be worked out with the
// same last argument, 1, in WorldToPage.
std::vector<vh::DrawCall> DrawnSketch() {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    DrawSketchObjects(dc, vh::Rect{-100000, -100000, 100000, 100000}, 1);
    return dc.Calls();
}

TEST_F(Wendal1Sketch, LinesCirclesAndArcsAreEnteredDrawnAndPicked) {
    Start("command 183\ncommand 182\ncommand 184\n");
    // With snapping on, a click could move to a grid point, and the ends would no longer match the
    // world position of the clicked pixel.
    g_gridSnap = 0;
    Step();
    EXPECT_EQ(g_currentMode, 105);
    ClickView(100, 100);
    ClickView(200, 100);
    ClickView(200, 200);
    RightClickView();
    EXPECT_EQ(g_currentMode, 0);
    // Three clicks make two lines, (100, 100) to (200, 100) and (200, 100) to (200, 200), because
    // each further click ends one line and begins the next.
    ASSERT_EQ(HighestNumberInUse(g_sketchLines), 2);
    const SketchLine first = g_sketchLines.Slot(1);
    const SketchLine second = g_sketchLines.Slot(2);
    EXPECT_EQ(second.x1, first.x2);  // chained at the middle click
    EXPECT_EQ(second.y1, first.y2);
    double x = 0, y = 0;
    DeviceToWorld(200, 200, &x, &y);
    // The conversion gives doubles but the table keeps floats, so the value is narrowed before it
    // is compared.
    EXPECT_FLOAT_EQ(second.x2, static_cast<float>(x));
    EXPECT_FLOAT_EQ(second.y2, static_cast<float>(y));

    Step();
    EXPECT_EQ(g_currentMode, 106);
    ClickView(400, 300);
    ClickView(450, 300);
    ASSERT_EQ(HighestNumberInUse(g_sketchCircles), 1);
    EXPECT_EQ(g_currentMode, 106);  // ready for the next circle

    Step();
    EXPECT_EQ(g_currentMode, 107);
    // The centre, then the first end 60 pixels to its right, then a point 100 pixels above it. The
    // two distances differ because the last click gives only the direction in which the arc ends.
    ClickView(400, 300);
    ClickView(460, 300);
    ClickView(400, 200);
    ASSERT_EQ(HighestNumberInUse(g_sketchArcs), 1);
    EXPECT_EQ(g_modified, 1);

    const std::vector<vh::DrawCall> calls = DrawnSketch();
    EXPECT_EQ(CallsOf(vh::DrawOp::Line, calls).size(), 2u);
    EXPECT_EQ(CallsOf(vh::DrawOp::Ellipse, calls).size(), 1u);
    const std::vector<vh::DrawCall> arcs = CallsOf(vh::DrawOp::Arc, calls);
    ASSERT_EQ(arcs.size(), 1u);
    // Counter-clockwise from the first end (right of the centre) to the direction of the second (above).
    const SketchArc& arc = g_sketchArcs.Slot(1);
    EXPECT_EQ(arcs[0].points[0], WorldToPage(arc.x1, arc.y1, 1));
    EXPECT_EQ(arcs[0].points[1], WorldToPage(arc.x2, arc.y2, 1));
    // The last click has the smaller pixel y, 200 against 300, but pixels count downwards and
    // world coordinates upwards, so its world y is the larger.
    EXPECT_GT(arc.y2, arc.centreY);

    // The first line is picked at its middle.
    DeviceToWorld(150, 103, &x, &y);
    // The probe lies 3 pixels below (150, 100), the middle of the first line, so a near miss still
    // has to find it.
    EXPECT_EQ(FindNearestSketchLine(g_sketchLines.Slots(), &x, &y), 1);
}

TEST_F(Wendal1Sketch, TextsArePlacedFromTheDialogSplitAtEveryBreakAndChanged) {
    // Seven lines for the seven Steps below. The answers for the later Modify Text dialogs are not
    // here but are added by Continue just before the clicks that need them.
    Start(
        "command 181\nselect 2078 1\ndblclick 3100 1\nselect 3100 2\nset 2074 Data file\nselect 2078 0\n"
        "command 186\n");
    g_gridSnap = 0;
    Step();
    EXPECT_EQ(g_currentMode, 5);
    // The dialog is modeless, so it stays open while the view takes the clicks that place its
    // text. That is why it needs no OK button.
    ASSERT_NE(g_modelessDialog, nullptr);
    EXPECT_EQ(g_modelessDialog->Text(), "Sketch Text");
    EXPECT_FALSE(vh::GetDlgItem(g_modelessDialog, IDOK)->IsVisible());
    EXPECT_EQ(vh::GetDlgItemText(g_modelessDialog, IDCANCEL), "Done");

    // An empty text places nothing and the tool stays.
    vh::SetDlgItemText(g_modelessDialog, kTextEdit, "");
    ClickView(100, 100);
    EXPECT_EQ(g_textLabels.Count(), 0);
    EXPECT_EQ(g_currentMode, 5);

    // Holds every form of line break: CR LF, LF CR, a lone CR and a lone LF. Each pair counts as
    // one break, and the break at the end adds no empty sixth line.
    vh::SetDlgItemText(g_modelessDialog, kTextEdit, "One\r\nTwo\n\rThree\rFour\nFive\r\n");
    ClickView(100, 100);
    ASSERT_EQ(g_textLabels.Count(), 1);
    const TextLabel& text = g_textLabels.Slot(1);
    EXPECT_EQ(text.kind, kPlainTextKind);
    EXPECT_EQ(SplitTextLines(text.text), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
    // Sizes are kept as negative numbers: the 18 chosen in the font dialog further down is stored
    // as -18.
    EXPECT_EQ(text.size, -12.0f);
    std::vector<vh::DrawCall> drawn = CallsOf(vh::DrawOp::Text, DrawnSketch());
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].text, "One");
    // In the LOMETRIC mapping y grows upwards, so the higher line has the larger y.
    EXPECT_GT(drawn[0].points[0].y, drawn[4].points[0].y);  // the first line on top

    // The Project ID tab places a project label, which owns its own copy of the dialog's label. Its page
    // lies in the edit box's place: Comments left out, File Name retitled.
    Step();
    EXPECT_FALSE(vh::GetDlgItem(g_modelessDialog, kTextEdit)->IsVisible());
    vh::Dialog* page = vh::ShownTabPage(*vh::GetDlgItem(g_modelessDialog, kTabs));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->WindowRect(), vh::GetDlgItem(g_modelessDialog, kTextEdit)->WindowRect());
    // These three Steps double-click entry 1, select entry 2 and type its new title. The entries
    // count from 0, so 1 is Comments and 2 is File Name.
    Step();
    Step();
    Step();
    ClickView(300, 100);
    ASSERT_EQ(g_textLabels.Count(), 2);
    TextLabel& project = g_textLabels.Slot(2);
    EXPECT_EQ(project.kind, 2);
    ASSERT_NE(project.labelObject.get(), nullptr);
    const std::string built = TextLabelText(project);
    EXPECT_NE(built.find("Data file: (untitled)"), std::string::npos) << built;
    EXPECT_EQ(built.find("Comments"), std::string::npos) << built;
    // The saved text is the mask of included fields, right-aligned in five columns. All bits set
    // is -1; clearing bit 1, the Comments field, takes away 2 and leaves -3.
    EXPECT_EQ(project.labelObject->GetSaveText(), "   -3");
    std::string caption;
    EXPECT_EQ(g_customLabelStrings.GetLabel(1800, caption), 1);
    EXPECT_EQ(caption, "Data file");
    Step();
    EXPECT_TRUE(vh::GetDlgItem(g_modelessDialog, kTextEdit)->IsVisible());

    // Modify Text on the first text: a new text, turned upright; the dialog closes the Sketch Text tool.
    Step();
    EXPECT_EQ(g_currentMode, 6) << log_.str();
    EXPECT_EQ(g_modelessDialog, nullptr);
    // The answers must be in place before the click, since the dialog opens and closes while the
    // click is being handled. The last line, click 1, is OK.
    Continue("set 272 Changed\nclick 258\nclick 1\n");
    // Cleared so that the 1 checked below can only come from this change.
    g_modified = 0;
    ClickView(102, 98);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Changed");
    // Font angles are in tenths of a degree, so this is a quarter turn.
    EXPECT_EQ(g_textLabels.Slot(1).font.orientation, -900);
    EXPECT_EQ(g_textLabels.Slot(1).font.escapement, -900);
    EXPECT_EQ(g_modified, 1);

    // A new font and size from the font dialog.
    Continue("font 18 bold Times New Roman\nclick 279\nclick 1\n");
    // Turning the text moved its box, so the box is asked for again and the click goes 3 pixels
    // inside its lower right corner.
    const vh::Rect upright = GetTextLabelDeviceRect(1);  // now left of the anchor and up from it
    ClickView(upright.right - 3, upright.bottom - 3);
    EXPECT_EQ(g_textLabels.Slot(1).font.faceName, "Times New Roman");
    EXPECT_EQ(g_textLabels.Slot(1).font.weight, 700);
    EXPECT_EQ(g_textLabels.Slot(1).size, -18.0f);
    EXPECT_EQ(g_textLabels.Slot(1).font.orientation, -900);  // kept

    // Cancel leaves the text and the modified state alone.
    Continue("set 272 Dropped\nclick 2\n");
    g_modified = 0;
    // The larger font changed the box once more. A click that missed the text would open no dialog
    // and leave the Cancel answers unused.
    const vh::Rect box = GetTextLabelDeviceRect(1);
    ClickView(box.left + 3, box.top + 3);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Changed");
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(g_currentMode, 6);
}

TEST_F(Wendal1Sketch, AVerticalTextPutsItsLastLineAtTheAnchor) {
    Start("");
    TextLabel label;
    label.number = 1;
    label.x = 10;
    label.y = 10;
    label.size = -10;
    label.font.faceName = "Arial";
    label.font.escapement = label.font.orientation = -900;
    label.text = "a\r\nb\r\nc";
    g_textLabels.Append(label);
    const std::vector<vh::DrawCall> texts = CallsOf(vh::DrawOp::Text, DrawnSketch());
    ASSERT_EQ(texts.size(), 3u);
    const vh::Point anchor = WorldToPage(10, 10, 1);
    // The line height comes from the font that was recorded with the call, so the expected
    // positions follow the recorder's own metrics and no fixed number.
    const int h = vh::RecordingDc::MetricsOf(texts[0].state.font).height;
    // The lines step leftwards by one height each: c at the anchor, b at h to its left and a at
    // 2h. With the height of a itself, the box checked below is 3h wide.
    EXPECT_EQ(texts[2].points[0], anchor);
    EXPECT_EQ(texts[1].points[0], (vh::Point{anchor.x - h, anchor.y}));
    EXPECT_EQ(texts[0].points[0], (vh::Point{anchor.x - 2 * h, anchor.y}));
    EXPECT_EQ(texts[0].state.textAlign, TA_BOTTOM | TA_LEFT);
    // Its box lies left of the anchor and up from it, and picking finds the text there.
    vh::Rect page;
    GetTextLabelRect(1, 2, nullptr, &page);
    EXPECT_EQ(page.right, anchor.x);
    EXPECT_EQ(page.left, anchor.x - 3 * h);
    double x = 0, y = 0;
    PageToWorld(anchor.x - h, anchor.y + 5, &x, &y, 0);
    // The result counts from 0, unlike the number 1 given to GetTextLabelRect, so 0 is the label
    // itself and -1 means that no text was hit. The second probe misses by only 5 units to the
    // right of the anchor.
    EXPECT_EQ(FindTextLabelAt(x, y), 0);
    PageToWorld(anchor.x + 5, anchor.y + 5, &x, &y, 0);
    EXPECT_EQ(FindTextLabelAt(x, y), -1);
}

TEST_F(Wendal1Sketch, TheProjectLabelShowsTheSevenSeepageFieldsWithTheDrawingsTitles) {
    Start("");
    g_problem.project = ProjectIdentification{"Dam A", "Two zones", "26/12/13", "14:05"};
    g_analysisKind = kAnalysisTransient;
    g_analysisView = kViewAxisymmetric;
    ProjectLabel label;
    // A new label includes all seven fields until a mask is set.
    EXPECT_EQ(
        label.GetText(),
        "Description: Dam A\r\nComments: Two zones\r\nFile Name: (untitled)\r\nLast Saved Date: 26/12/13\r\n"
        "Last Saved Time: 14:05\r\nAnalysis Type: Transient\r\nAnalysis View: Axisymmetric");
    // A drawing's titles replace the string table's in every project label.
    EXPECT_EQ(g_customLabelStrings.ParseLine("   65,Run"), 1);
    EXPECT_EQ(g_customLabelStrings.ParseLine("   71, = "), 1);
    // 0x60 sets bits 5 and 6, which are the sixth and seventh fields, the analysis type and the
    // analysis view.
    label.setIncludeMask(0x60);
    EXPECT_EQ(label.GetText(), "Run = Transient\r\nAnalysis View = Axisymmetric");
    EXPECT_EQ(g_customLabelStrings.FormatSection(), "   65,Run\r\n   71, = \r\n");
}

TEST_F(Wendal1Sketch, ShownSketchObjectsWidenTheDrawingsExtents) {
    Start("");
    g_sketchCircles.Append(SketchCircle{1, 50, 50, 55, 50, 0});
    g_sketchArcs.Append(SketchArc{1, -20, 0, -10, 0, -20, 10, 0});  // a quarter above and right of its centre
    TextLabel label;
    label.x = 0;
    label.y = 80;
    label.size = -12;
    label.font.faceName = "Arial";
    label.text = "A title";
    g_textLabels.Append(label);
    float text[4];
    // Measured first, because the top of the text depends on the font and so cannot be written as
    // a fixed number.
    GetTextLabelRect(1, kSketchWorldRect, text, nullptr);
    g_viewFlags[kViewSketchObjects] = 1;
    // The box starts inside out, with its lows huge and its highs hugely negative, so the first
    // object widens it to its own bounds.
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    vh::seepage::CollectSeepageObjectsExtents(box);
    // The arc counts by its own quarter and not by its whole circle: with a radius of 10 the
    // circle would reach down to -30 in x and -10 in y.
    EXPECT_NEAR(box[0], -20, 0.1);  // the arc's centre
    EXPECT_NEAR(box[1], 0, 0.1);
    EXPECT_NEAR(box[2], 55, 0.1);      // the circle's right side
    EXPECT_FLOAT_EQ(box[3], text[3]);  // the text's top
    EXPECT_GT(text[3], 80);
    g_viewFlags[kViewSketchObjects] = 0;
    float none[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    vh::seepage::CollectSeepageObjectsExtents(none);
    // With the sketch objects hidden nothing widens the box, so the starting value is still there.
    EXPECT_EQ(none[0], 1e9f);
}

TEST_F(Wendal1Sketch, SketchObjectsSurviveSaveAndOpen) {
    const std::string path = folder_ + "/sketch.wnd";
    // Each file line answers the file dialog opened by the command before it, so the two Steps
    // below each use up a command and its file name.
    Start("command 105\nfile " + path + "\ncommand 102\nfile " + path + "\n");
    g_sketchLines.Append(SketchLine{1, 1, 1, 3, 2, 0});
    g_sketchCircles.Append(SketchCircle{1, 2, 2, 3, 2, 0});
    g_sketchArcs.Append(SketchArc{1, 2, 2, 3, 2, 2, 4, 0});
    TextLabel label;
    label.size = -14;
    label.font.faceName = "Arial";
    label.text = "Upper\r\nLower";
    g_textLabels.Append(label);
    g_modified = 1;
    Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    // The tables are emptied so that whatever is found after the second Step must have come from
    // the file.
    ResetSketchTables();
    g_textLabels.Clear();
    // The script holds just a file name for the opening and no answer to a question about unsaved
    // changes, so the problem must not count as modified.
    g_modified = 0;
    Step();
    ASSERT_EQ(HighestNumberInUse(g_sketchLines), 1);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x2, 3);
    ASSERT_EQ(HighestNumberInUse(g_sketchCircles), 1);
    EXPECT_FLOAT_EQ(g_sketchCircles.Slot(1).pointX, 3);
    ASSERT_EQ(HighestNumberInUse(g_sketchArcs), 1);
    EXPECT_FLOAT_EQ(g_sketchArcs.Slot(1).y2, 4);
    ASSERT_EQ(g_textLabels.Count(), 1);
    // The line break inside the text has to come back as the same CR LF and must not split the
    // label in two.
    EXPECT_EQ(g_textLabels.Slot(1).text, "Upper\r\nLower");
    EXPECT_EQ(g_textLabels.Slot(1).size, -14.0f);
}

}  // namespace
