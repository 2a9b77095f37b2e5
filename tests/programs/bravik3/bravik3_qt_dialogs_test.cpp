// Bravik CONTOUR's Slice Forces tool on the Qt backend on Qt's offscreen platform, over the Spencer
// example Bravik SOLVE has solved for the test: opened as the user opens it (the menu command, then a click
// on a slice in the drawing view), its dialog looked at as the user sees it, the "Slice" window showing
// the diagram, and Done closing both. With VH_DIALOG_PICTURES naming a folder, the dialog, the diagram's
// window at two sizes and the program's window are pictured there.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "slope/contour/shell/slice_forces_tool.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::test;
using namespace vh::slope;

namespace {

int g_dialogsArgc = 1;
char g_dialogsName[] = "vh_bravik3_qt_tests";
char* g_dialogsArgv[] = {g_dialogsName, nullptr};

class Bravik3DialogsOnQt : public Bravik3Solved {};

TEST_F(Bravik3DialogsOnQt, TheSliceForcesToolShowsAClickedSlicesDiagramAndList) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_dialogsArgc, g_dialogsArgv);
    vh::InstallQtPainter();
    ASSERT_TRUE(vh::framework::StartProgram(Program(), ""));
    running_ = true;
    QApplication::processEvents();
    std::vector<std::string> messages;
    int answer = 0;
    PlayCases({Case("Open")
                   .By({Command(102)})
                   .File(Data("spencer"), "Open")
                   .Saying("Cannot read DEFINE BR2 file", 1)},
              messages, answer);
    QWidget* frame = WidgetOf(vh::framework::g_frameWindow);
    ASSERT_NE(frame, nullptr);
    frame->resize(1024, 768);
    QApplication::processEvents();

    PlayCases(
        {Case("Preferences").By({Command(131)}).Shows(2043, "Preferences"),
         Case("Point Information").By({Command(138), Press(50, 35)}).Shows(2042, "Point Information"),
         Case("Soil Properties").By({Command(139), Press(40, 30)}).Shows(2042, "Soil Properties"),
         Case("Information Print")
             .By({Command(139), Press(40, 30)})
             .Through(2042, {Click(830)})
             .ShowsQt("Print"),
         Case("Preferences Font").By({Command(131)}).Through(2043, {Click(642)}).ShowsQt("Select Font")},
        messages, answer);

    // A slice half way along the critical surface, clicked half way up.
    const SlopeResultProblem& p = Traits().Problem();
    const std::vector<SliceBoundaryEntry>& b = p.forces.surface.boundaries;
    const int slice = static_cast<int>(p.forces.slices.size() / 2);
    ASSERT_GT(slice, 1);
    double x = 0, y = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        if (b[i].tag == slice) {
            x = (b[i - 1].x + b[i].x) / 2.0;
            y = (b[i - 1].y + b[i].y + b[i - 1].top + b[i].top) / 4.0;
        }
    vh::InvokeCommand(vh::framework::g_frameWindow, kCmdSliceForces);
    QApplication::processEvents();
    vh::Dialog* dialog = SliceForcesDialog();
    ASSERT_NE(dialog, nullptr);
    PressInView(x, y, x, y);
    QApplication::processEvents();
    ASSERT_EQ(SelectedSlice(), slice);
    const Seen seen = Look(dialog);
    EXPECT_EQ(seen.title, "Free Body Diagram & Force Polygon");
    EXPECT_TRUE(seen.faults.empty()) << seen.faults.front();
    Picture(WidgetOf(dialog), "dialog-31408 Slice Forces");
    QWidget* window = WidgetOf(SliceWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Free Body Diagram & Force Polygon");
    EXPECT_EQ(OffScreen(window), "");
    Picture(window, "window slice diagram");
    // Resized by the user: the diagram keeps its proportion in the middle of the window.
    window->resize(760, 420);
    QApplication::processEvents();
    Picture(window, "window slice diagram wide");
    Picture(frame, "window slice selected");

    // Done closes the dialog and the diagram's window and ends the tool.
    Close(dialog, IDCANCEL);
    QApplication::processEvents();
    EXPECT_EQ(SliceForcesDialog(), nullptr);
    EXPECT_EQ(SliceWindow(), nullptr);
    EXPECT_EQ(vh::framework::g_currentMode, vh::framework::kModeNone);
    EXPECT_TRUE(Unresponsive().empty()) << Unresponsive();
}

}  // namespace
