// Every dialog Strova CONTOUR can open, and its Mohr circle window, on the Qt backend on Qt's offscreen
// platform over the results of a column under its own weight: each opened as the user opens it — by its
// menu command, by a click in the drawing view, by a button of the dialog or window it comes from — and
// looked at as the user sees it (caption, every text whole, the window on the desktop); OK, Cancel or its
// own closing button closes it and the program takes the next command. With VH_DIALOG_PICTURES naming a
// folder, each dialog and window is pictured there as it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/graph/graph_window.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "framework/app/app_windows.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/dialog.h"
#include "stress/contour/mohr_circle_tool.h"
#include "tests/programs/qtdialogs/contour_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/strova3/column_steps.h"
#include "tests/programs/strova3/strova3_session.h"

using namespace vh::test;

namespace {

class Strova3DialogsOnQt : public ContourDialogsOnQt<Strova3Session> {};

// A command of the Mohr circle window.
Act MohrCommand(int id) {
    return WindowCommand([] { return vh::stress::MohrCircleWindow(); }, id);
}

TEST_F(Strova3DialogsOnQt, EachDialogAndTheMohrWindowOpenAsTheUserOpensThemShowWholeAndClose) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_strova3_qt_dialogs_tests"));
    const std::string bitmap = SiteBitmap();
    for (const auto& entry : std::filesystem::directory_iterator(VH_FIXTURES "/stress/contour"))
        std::filesystem::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
    const std::string data = folder_ + "/column.stv";
    TellSystemAsAServer();

    // The column: 1 m wide, 4 m high, four elements; its one step is taken without asking.
    const std::vector<Case> opening = {
        Case("Open").By({Command(102)}).File(data, "Open").Saying("Cannot read DEFINE SV2 file", 1),
        Case("Draw Contours Proposed").By({Command(151)}).Shows(2031, "Draw Contours").Then({}, IDOK),
    };
    PlayCases(opening, messages_, answer_);
    QApplication::processEvents();
    FrameAt1024("window column");

    const std::vector<Case> cases = {
        Case("Element Regions").By({Command(136)}).Shows(2037, "Element Regions"),
        Case("Preferences").By({Command(131)}).Shows(2043, "Preferences"),
        Case("Preferences Font").By({Command(131)}).Through(2043, {Click(642)}).ShowsQt("Select Font"),
        // The yield colour is offered with the yield shading chosen.
        Case("Preferences Yield Colour")
            .By({Command(131)})
            .Through(2043, {Select(658, 3), Click(1013)})
            .ShowsQt("Select Color"),
        Case("Zoom").By({Command(132)}).Shows(3083, "Zoom"),
        Case("Grid").By({Command(133)}).Shows(3058, "Grid"),
        Case("Axes").By({Command(120)}).Shows(3053, "Axes"),
        Case("Axis Size").By({Command(120)}).Through(3053, {Click(IDOK)}).Shows(3075, "Axis Size"),
        Case("Sketch Axes").By({Command(175)}).Shows(3053, "Axes"),
        Case("Toolbars").By({Command(40010)}).Shows(11406, "Toolbars"),
        Case("Draw Contours").By({Command(151)}).Shows(2031, "Draw Contours"),
        // The largest displacement is the top's settlement, 1.0667e-2 m, in the length unit.
        Case("Draw Displacement")
            .By({Command(153)})
            .Shows(2041, "Draw Displacement")
            .Then({Inspect([](vh::Dialog& displacement) {
                      const std::string maximum = vh::GetDlgItemText(&displacement, 640);
                      EXPECT_EQ(maximum, "0.010667 meters");
                  })},
                  IDCANCEL),
        Case("Node Information").By({Command(138), Press(0, 4)}).Shows(2042, "Node Information"),
        Case("Element Information").By({Command(139), Press(0.5, 3.5)}).Shows(2042, "Element Information"),
        Case("Edge Information")
            .By({Command(140), Press(0.5, 3.98)})
            .Shows(2042, "Edge Information")
            .Then({Inspect([](vh::Dialog& information) {
                      const vh::Control* list = vh::GetDlgItem(&information, 691);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(list->Count(), 4);
                  })},
                  IDCANCEL),
        Case("Mohr Circle Options")
            .By({Command(154), Press(0.5, 3.5), MohrCommand(120)})
            .Shows(1537, "Mohr Circle Options"),
        // The window stays open after its Options: its print is the next thing the user asks of it.
        Case("Mohr Circle Print").By({MohrCommand(200)}).ShowsQt("Print"),
        Case("Draw Graph").By({Command(155), Drag(-0.1, -0.1, 0.1, 4.1)}).Shows(2032, "Draw Graph"),
        Case("Graph Data")
            .By({Command(155), Drag(-0.1, -0.1, 0.1, 4.1)})
            .Through(2032, {Click(788)})
            .Shows(2033, "Graph Data"),
        Case("Graph Options")
            .By({Command(155), Drag(-0.1, -0.1, 0.1, 4.1)})
            .Through(2032, {Select(780, 7), Click(787), GraphCommand(120)})
            .Shows(2034, "Graph Options"),
        Case("Sketch Text")
            .By({Command(171)})
            .Shows(3077)
            .Then({Type(272, "Column"), Press(1.5, 4.5)}, IDCANCEL),
        Case("Project ID Label").By({Command(171)}).Through(3077, {Select(2078, 1)}).Shows(31410),
        Case("Modify Text").By({Command(176), Press(1.52, 4.52)}).Shows(3077, "Modify Text"),
        Case("Modify Objects").By({Command(220)}).Shows(1039, "Modify Objects"),
        Case("Import Picture").By({Command(40007), Press(2, 2)}).File(bitmap),
        Case("Modify Pictures").By({Command(106)}).Shows(4503, "Modify Pictures"),
        Case("Export").By({Command(103)}).File(folder_ + "/column.emf", "Export"),
        Case("Print").By({Command(200)}).Shows(1000, "Print"),
        Case("Print Properties").By({Command(200)}).Through(1000, {Click(1025)}).ShowsQt("Page Setup"),
        Case("Help Topics").By({Command(110)}).Shows(3990),
        Case("About").By({Command(111)}).Shows(2029, "About Strova CONTOUR"),
        Case("System Information").By({Command(111)}).Through(2029, {Click(3097)}).Shows(3096),
    };
    PlayCases(cases, messages_, answer_);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/column.emf"));

    // The deformed column shaded in its material's colour, for the gallery.
    const std::vector<Case> shading = {
        Case("Preferences Displacement Colour")
            .By({Command(131)})
            .Shows(2043, "Preferences")
            .Then({Select(658, 1)}, IDOK),
    };
    PlayCases(shading, messages_, answer_);
    QApplication::processEvents();
    FrameAt1024("window column displacement colour");

    // The Mohr circle of the top element's first region as the user sees it, for the gallery.
    const std::vector<Case> mohr = {
        Case("Mohr Circle Window")
            .By({Command(154), Press(0.5, 3.5), MohrCommand(120)})
            .Shows(1537, "Mohr Circle Options")
            .Then({}, IDOK),
    };
    PlayCases(mohr, messages_, answer_);
    QApplication::processEvents();
    QWidget* window = WidgetOf(vh::stress::MohrCircleWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    Picture(window, "window mohr circle");
    // And spread over a screen of 1024 x 768, where the page's axes and elements grow with the window.
    window->resize(1024, 768);
    QApplication::processEvents();
    Picture(window, "window mohr circle 1024");

    // An edge graph as the user draws one: Edge chosen, the column's left side picked from its top corner
    // to its foot, Moment plotted; the drawing marks the path.
    vh::InvokeCommand(vh::framework::g_frameWindow, 155);
    QApplication::processEvents();
    vh::Dialog* graph = vh::contourcore::DrawGraphDialog();
    ASSERT_NE(graph, nullptr);
    for (const Act& act : {Click(794), Press(0, 4), Press(0, 0), Select(792, 2), Click(787)}) {
        Do(act, graph);
        QApplication::processEvents();
    }
    ASSERT_NE(vh::contourcore::GraphWindow(), nullptr);
    EXPECT_EQ(vh::contourcore::GraphChart().GraphTitle(), "Moment vs. Distance");
    EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(graph, 781)));
    Picture(WidgetOf(graph), "dialog-2032 edge graph");
    Picture(WidgetOf(vh::contourcore::GraphWindow()), "window graph edge moment");
    FrameAt1024("window column edge path");

    // The column saved at three steps: Time Increments, greyed for the one step before, offers them.
    WriteThreeStepColumn(folder_, "steps");
    const std::vector<Case> steps = {
        Case("Open Three Steps")
            .By({Command(102)})
            .File(folder_ + "/steps.stv", "Open")
            .Saying("Save current changes", 1)
            .Saying("Cannot read DEFINE SV2 file", 1)
            .Shows(2038, "View Time Increments")
            .Then({Select(606, 1), Select(606, 2), Click(608)}, IDOK),
        Case("Time Increments").By({Command(137)}).Shows(2038, "View Time Increments"),
    };
    PlayCases(steps, messages_, answer_);
}

}  // namespace
