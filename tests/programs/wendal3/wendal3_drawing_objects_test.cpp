// Wendal CONTOUR's own drawing objects on the headless interface: the Sketch menu's tools, the axes
// commands and the imported pictures each start their mode and what they make is saved in the drawing
// file; Modify Objects moves, scales and deletes sketch objects and undoes each change, and the drawing
// saved after the Undo is the one saved before the change.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/modify/result_modify_dialog.h"
#include "contourcore/modify/result_undo_snapshot.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_view_toggles.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"
#include "platform/ui/dialog.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/print_service.h"
#include "platform/ui/ui_resources.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;
using vh::test::ReadWholeFile;

namespace {

// A 2 x 2 pixel 24-bit bitmap file.
std::string SmallBitmap() {
    std::string bmp;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const int rowBytes = 8;  // two pixels of three bytes, padded to four
    bmp = "BM";
    put(14 + 40 + 2 * rowBytes, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(2 * rowBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int row = 0; row < 2; ++row) {
        put(0x208020, 3);
        put(0x208020, 3);
        put(0, 2);
    }
    return bmp;
}

class Wendal3Drawing : public Wendal3Session {
  protected:
    // Starts with the script over a named problem of two square elements (0..2 x 0..1, scaled up by
    // four so that the drawing's objects have room), nothing drawn on it yet.
    void StartNamed(const std::string& script) {
        Start(script);
        SetDataFilePath(folder_ + "/dam.wnd");
        ResultProblem& p = g_resultProblem;
        const float xy[6][2] = {{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}};
        for (int i = 0; i < 6; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
        p.elements = {ResultElement{1, {1, 2, 5, 4}, 0, 0, 1, 4}, ResultElement{2, {2, 3, 6, 5}, 0, 0, 1, 4}};
        p.steps = {{folder_ + "/dam.h00", 0.0f, kStepSteadyState}};
        // The label sizes an open gives a problem without a DEFINE drawing.
        g_fontSizes[kNodeNumberFontSize] = 6;
        g_fontSizes[kElementNumberFontSize] = 6;
        g_fontSizes[kAxisFontSize] = 10;
        RunIdleUpdates();
    }

    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << Log();
    }

    std::string Log() const { return log_.str(); }
    std::string DrawingPath() const { return folder_ + "/dam.wn3"; }
    // The drawing file as File / Save writes it; written directly, so that a tool in use goes on.
    std::string SavedDrawing() {
        EXPECT_EQ(SaveResultDrawingFile(), 1);
        return ReadWholeFile(DrawingPath());
    }

    bool UndoOffered() const {
        vh::Control* undo = g_modelessDialog ? vh::GetDlgItem(g_modelessDialog, kResultModifyUndo) : nullptr;
        return undo && undo->IsEnabled();
    }

    // The left button pressed at one world point, moved there through enough steps that the drag counts,
    // and released.
    void DragWorld(double x1, double y1, double x2, double y2) {
        auto send = [](unsigned message, unsigned keys, double x, double y) {
            const vh::Point p = vh::PointerStepPosition(x, y);
            vh::SendMessage(g_viewWindow, message, keys, vh::MAKELPARAM(p.x, p.y));
        };
        send(WM_MOUSEMOVE, 0, x1, y1);
        send(WM_LBUTTONDOWN, MK_LBUTTON, x1, y1);
        for (int i = 1; i <= 8; ++i)
            send(WM_MOUSEMOVE, MK_LBUTTON, x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8);
        send(WM_LBUTTONUP, 0, x2, y2);
        backend_->Settle();
    }
};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each tool command of the Sketch, Set, File and Modify menus starts its mode (a second choice of a mode
// command ends it), and what the tool makes is in the drawing file saved afterwards.
TEST_F(Wendal3Drawing, EachToolStartsItsModeAndWhatItMakesIsSaved) {
    const std::string bitmap = folder_ + "/site.bmp";
    vh::test::WriteWholeFile(bitmap, SmallBitmap());
    struct Case {
        const char* name;
        int command;
        int mode;            // the mode after the command's first step
        const char* prompt;  // the start of the status bar's prompt in that mode
        std::string script;
        std::function<bool()> made;
        const char* saved;  // a line of the drawing file
    };
    const std::vector<Case> cases = {
        {"Sketch Lines", kCmdSketchLines, kModeSketchLines, "Sketch Lines:  Click",
         "command 173\nmouse press 1 1\nmouse release 1 1\nmouse press 5 3\nmouse release 5 3\ncommand 173\n",
         [] { return g_sketchLines.Count() == 1; }, "LINE          1"},
        {"Sketch Circles", kCmdSketchCircles, kModeSketchCircles, "Sketch Circles:",
         "command 172\nmouse press 4 2\nmouse release 4 2\nmouse press 5 2\nmouse release 5 2\ncommand 172\n",
         [] { return g_sketchCircles.Count() == 1; }, "CIRCLE        1"},
        {"Sketch Arcs", kCmdSketchArcs, kModeSketchArcs, "Sketch Arcs:",
         "command 174\nmouse press 4 2\nmouse release 4 2\nmouse press 5 2\nmouse release 5 2\n"
         "mouse press 4 3\nmouse release 4 3\ncommand 174\n",
         [] { return g_sketchArcs.Count() == 1; }, "ARC           1"},
        {"Sketch Text", kCmdSketchText, kModeSketchText, "Sketch Text:",
         "command 171\nset 272 Crest of the dam\nmouse press 2 2\nmouse release 2 2\ncommand 171\n",
         [] { return g_textLabels.Count() == 1 && g_textLabels.Slot(1).text == "Crest of the dam"; },
         "Crest of the dam"},
        // The axes dialog's left and bottom axes switched on, then the rectangle dragged.
        {"Sketch Axes", kCmdSketchAxes, kModeSketchAxes, "Sketch Axes:",
         "command 175\ncheck 550 1\ncheck 553 1\nclick 1\n"
         "mouse press 0 0\nmouse move 6 3\nmouse release 6 3\n",
         [] { return g_graphObjects.count > 0 && g_axisSettings.xIncrements > 0; },
         "AXIS\r\n  1   0   0   1   1"},
        // Four divisions of 2 along x from 0, four of 1 along y.
        {"Set Axes", kCmdAxes, kModeNone, "For Help, press F1",
         "command 120\ncheck 550 1\ncheck 553 1\nclick 1\n"
         "set 540 0\nset 542 2\nset 543 4\nset 544 0\nset 546 1\nset 547 4\nclick 1\n",
         [] { return g_graphObjects.count > 0; },
         "    4     4 +0.0000e+000 +8.0000e+000 +4.0000e+000 +0.0000e+000"},
        {"Import Picture", kCmdImportPicture, kModePlacePicture, "Import Picture: Click to locate",
         "command 40007\nfile " + bitmap + "\nmouse press 1 1\nmouse release 1 1\n",
         [] { return g_pictures.size() == 2 && g_pictures.front().placed && g_currentMode == kModeNone; },
         "IMAGE         2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNamed(c.script);
        EXPECT_TRUE(State(c.command).enabled);
        // The command's step also plays the steps its dialogs take.
        StepTo(1);
        EXPECT_EQ(g_currentMode, c.mode) << Log();
        RunIdleUpdates();
        EXPECT_EQ(Pane(kPaneMessage).rfind(c.prompt, 0), 0u) << Pane(kPaneMessage);
        RunAll();
        EXPECT_TRUE(c.made()) << Log();
        EXPECT_EQ(g_currentMode, kModeNone);
        EXPECT_EQ(g_resultProblem.document.modified, 1);
        RouteFrameCommand(kCmdResultSave);
        EXPECT_TRUE(Holds(ReadWholeFile(DrawingPath()), c.saved)) << ReadWholeFile(DrawingPath());
        EXPECT_EQ(g_resultProblem.document.modified, 0);
        FinishProgram();
        running_ = false;
    }
}

// Modify Text and Modify Pictures start their modes once there is a text or a picture; Modify Pictures
// comes with its dialog and, chosen again, ends with it.
TEST_F(Wendal3Drawing, ModifyTextAndModifyPicturesNeedTheirObjects) {
    StartNamed("command 176\ncommand 106\ncommand 106\n");
    EXPECT_FALSE(State(kCmdModifyText).enabled);
    EXPECT_FALSE(State(kCmdModifyPictures).enabled);
    g_textLabels.Append(TextLabel{1, 2, 2, -10, {}, 0, {}, "Crest", 0});
    PictureObject picture;
    picture.kind = kPictureBitmap;
    picture.x1 = 1, picture.y1 = 1, picture.x2 = 3, picture.y2 = 2;
    picture.placed = 1;
    picture.fileName = folder_ + "/site.bmp";
    g_pictures.insert(g_pictures.begin(), picture);
    RunIdleUpdates();
    EXPECT_TRUE(State(kCmdModifyText).enabled);
    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeModifyText);
    EXPECT_EQ(State(kCmdModifyText).check, 1);
    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeModifyPictures);
    ASSERT_NE(g_modelessDialog, nullptr);
    EXPECT_EQ(g_modelessDialog->Text(), "Modify Pictures");
    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

// Modify Objects over sketched objects: a line moved by the dialog's offsets, a text deleted with the
// Delete key, a circle scaled by its grab handle, each undone; the drawing saved after the Undo is the
// one saved before, byte for byte.
TEST_F(Wendal3Drawing, ModifyObjectsMovesDeletesScalesAndUndoesEachChange) {
    StartNamed(
        "command 220\n"
        // the line from (1, 1) to (5, 3), picked near its middle, moved by (2, -0.5)
        "mouse press 3 2\n"
        "mouse release 3 2\n"
        "set 616 2\n"
        "set 617 -0.5\n"
        "click 843\n"
        "click 845\n"
        "key z ctrl\n"
        // the text at (2, 6), picked inside its box, deleted with the Delete key and brought back with
        // Ctrl+Z
        "key delete\n"
        "key z ctrl\n"
        "click 2\n");
    g_sketchLines.Append(SketchLine{1, 1, 1, 5, 3});
    g_sketchCircles.Append(SketchCircle{1, 7, 6, 8, 6});
    TextLabel text{1, 2, 6, -10, {}, 0, {}, "Crest", 0};
    text.font.faceName = "Arial";
    text.font.weight = 700;
    g_textLabels.Append(std::move(text));
    const std::string before = SavedDrawing();
    RunIdleUpdates();
    ASSERT_TRUE(State(kCmdModifyObjects).enabled);

    StepTo(1);
    EXPECT_EQ(g_currentMode, kModeModifyObjects);
    ASSERT_NE(g_modelessDialog, nullptr);
    EXPECT_EQ(g_modelessDialog->Text(), "Modify Objects");
    RunIdleUpdates();
    EXPECT_EQ(Pane(kPaneMessage), "Modify Objects:  Select objects to move, scale, or delete");
    EXPECT_EQ(g_resultUndoState, kResultUndoEmpty);
    EXPECT_FALSE(UndoOffered());

    StepTo(2);
    EXPECT_EQ(g_sketchLines.Slot(1).selected, 1) << Log();
    EXPECT_EQ(g_modifySelection.selectionExists, 1);
    StepTo(3);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x1, 3);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).y1, 0.5);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x2, 7);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).y2, 2.5);
    EXPECT_FLOAT_EQ(g_sketchCircles.Slot(1).centreX, 7);  // not selected: stays
    EXPECT_TRUE(UndoOffered());
    StepTo(1);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x1, 1);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).y2, 3);
    EXPECT_FALSE(UndoOffered());
    StepTo(1);  // a second Undo has nothing to undo
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x1, 1);
    EXPECT_EQ(SavedDrawing(), before);

    float box[4] = {0, 0, 0, 0};
    GetTextLabelRect(1, 3, box, nullptr);
    DragWorld((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    EXPECT_EQ(g_textLabels.Slot(1).selected, 1) << Log();
    EXPECT_EQ(g_sketchLines.Slot(1).selected, 0);  // a click without Ctrl selects only what it picks
    StepTo(1);
    EXPECT_EQ(g_textLabels.Count(), 0);
    EXPECT_EQ(g_sketchLines.Count(), 1);
    StepTo(1);
    ASSERT_EQ(g_textLabels.Count(), 1);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Crest");
    EXPECT_EQ(g_textLabels.Slot(1).font.faceName, "Arial");
    EXPECT_EQ(g_textLabels.Slot(1).font.weight, 700);
    EXPECT_EQ(SavedDrawing(), before);

    // The circle (centre (7, 6), radius 1) picked on its rim; its upper-right handle dragged so that its
    // box is twice as wide and three times as high: it stays round with twice the radius, its lower-left
    // corner where it was.
    DragWorld(8, 6, 8, 6);
    ASSERT_EQ(g_sketchCircles.Slot(1).selected, 1);
    vh::Point handle;
    ASSERT_TRUE(GetSelectionHandlePosition(7, &handle));
    double hx = 0, hy = 0;
    PageToWorld(handle.x, handle.y, &hx, &hy, 1);
    DragWorld(hx, hy, 6 + 4, 5 + 6);
    const SketchCircle& c = g_sketchCircles.Slot(1);
    const double radius = std::hypot(c.pointX - c.centreX, c.pointY - c.centreY);
    EXPECT_NEAR(radius, 2, 0.05);
    EXPECT_NEAR(c.centreX - radius, 6, 0.05);  // the fixed corner
    EXPECT_TRUE(UndoOffered());
    vh::SendMessage(g_viewWindow, WM_KEYDOWN, 'Z', KeyModifiersToLParam(vh::kModCtrl));
    backend_->Settle();
    EXPECT_FLOAT_EQ(g_sketchCircles.Slot(1).pointX, 8);
    EXPECT_EQ(SavedDrawing(), before);

    StepTo(1);  // Done: the dialog goes, and the mode with it
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_resultUndoState, kResultUndoUnavailable);
}

// Select All takes every shown object; hiding the sketch objects deselects them; the typed offsets must
// be numbers.
TEST_F(Wendal3Drawing, HiddenSketchObjectsAreDeselectedAndOffsetsMustBeNumbers) {
    StartNamed("command 220\nclick 841\nset 616 1,5\nclick 843\n");
    g_sketchLines.Append(SketchLine{1, 1, 1, 5, 3});
    g_sketchCircles.Append(SketchCircle{1, 7, 6, 8, 6});
    StepTo(2);
    EXPECT_EQ(g_sketchLines.Slot(1).selected, 1);
    EXPECT_EQ(g_sketchCircles.Slot(1).selected, 1);
    StepTo(2);
    EXPECT_TRUE(Holds(Log(), "Data value must be a valid floating point number.")) << Log();
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(1).x1, 1);
    RouteFrameCommand(ResultViewToggleCommand(kResultViewSketchObjects));
    backend_->Settle();
    EXPECT_EQ(g_sketchLines.Slot(1).selected, 0);
    EXPECT_EQ(g_sketchCircles.Slot(1).selected, 0);
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
    // Chosen again, the command ends the mode and its dialog.
    RouteFrameCommand(kCmdModifyObjects);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

// The drawing with its sketch objects goes to the printer and into a metafile: the Print dialog's OK
// prints one page, File / Export writes an enhanced metafile under the chosen name.
TEST_F(Wendal3Drawing, TheDrawingPrintsAndExportsToAMetafile) {
    const std::string emf = folder_ + "/dam.emf";
    StartNamed("command 200\nclick 1\ncommand 103\nfile " + emf + "\n");
    g_sketchLines.Append(SketchLine{1, 1, 1, 5, 3});
    vh::ClearRecordedPrintJobs();
    RunAll();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << Log();
    EXPECT_TRUE(vh::RecordedPrintJobs()[0].completed);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
    const std::string metafile = ReadWholeFile(emf);
    ASSERT_GT(metafile.size(), 88u) << Log();
    EXPECT_EQ(metafile[0], 1);                  // the header record
    EXPECT_EQ(metafile.substr(40, 4), " EMF");  // its signature
    EXPECT_FALSE(Holds(Log(), "Failure loading")) << Log();
}

// Chosen in the Print dialog, the PDF writer asks for the file and writes the drawing there; a file that
// cannot be created is the printer's failure, said as such, and nothing is printed.
TEST_F(Wendal3Drawing, ThePdfWriterPrintsTheDrawingToTheFileChosen) {
    const std::string pdf = folder_ + "/dam.pdf";
    StartNamed("command 200\nselect Name 1\nclick OK\nfile " + pdf +
               "\ncommand 200\nselect Name 1\nclick OK\nfile " + folder_ + "/missing/dam.pdf\n");
    g_sketchLines.Append(SketchLine{1, 1, 1, 5, 3});
    vh::ClearRecordedPrintJobs();
    RunAll();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << Log();
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.printer, vh::kPdfFilePrinter);
    EXPECT_EQ(vh::RecordedPrintJobs()[0].settings.outputFile, pdf);
    const std::string written = ReadWholeFile(pdf);
    EXPECT_EQ(written.rfind("%PDF-1.4\n", 0), 0u) << Log();
    EXPECT_NE(written.find("/Count 1 >>"), std::string::npos);
    EXPECT_TRUE(Holds(Log(), "Cannot write to printer.")) << Log();
}

// The sketched axes are one object: Select All takes them, Delete removes them, Undo brings them back with
// their sides and ranges, built again.
TEST_F(Wendal3Drawing, DeletedAxesComeBackWithUndo) {
    StartNamed("command 220\nclick 841\nkey delete\nkey z ctrl\n");
    AxisSettings& a = g_axisSettings;
    a.leftAxis = a.bottomAxis = 1;
    a.xMin = 0, a.xMax = 8, a.xIncrements = 4;
    a.yMin = 0, a.yMax = 4, a.yIncrements = 4;
    BuildDrawingAxes();
    ASSERT_GT(g_graphObjects.count, 0);
    RunIdleUpdates();
    ASSERT_TRUE(State(kCmdModifyObjects).enabled);
    StepTo(2);
    EXPECT_EQ(g_modifySelection.axesSelected, 1) << Log();
    StepTo(1);
    EXPECT_EQ(a.leftAxis + a.bottomAxis, 0);
    EXPECT_EQ(g_modifySelection.axesSelected, 0);
    StepTo(1);
    EXPECT_EQ(a.leftAxis, 1);
    EXPECT_EQ(a.bottomAxis, 1);
    EXPECT_EQ(a.xMax, 8);
    EXPECT_GT(g_graphObjects.count, 0);
}

}  // namespace
