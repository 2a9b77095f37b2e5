// Every dialog Kaldor CONTOUR can open, on the Qt backend on Qt's offscreen platform, over the freezing
// column the thermal solver has just solved: each opened as the user opens it — by its menu command, by a
// click in the drawing view, by a button of the dialog or window it comes from — and looked at as the user
// sees it (caption, every text whole, the window on the desktop); OK, Cancel or its own closing button closes
// it and the program takes the next command. With VH_DIALOG_PICTURES naming a folder, each dialog is
// pictured there as it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_problem.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/core/data_file_path.h"
#include "platform/base/number_parse.h"
#include "tests/programs/kaldor3/kaldor3_session.h"
#include "tests/programs/qtdialogs/contour_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::test;

namespace {

class Kaldor3DialogsOnQt : public ContourDialogsOnQt<Kaldor3Session> {};

TEST_F(Kaldor3DialogsOnQt, EachDialogOpensAsTheUserOpensItShowsWholeAndCloses) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_kaldor3_qt_dialogs_tests"));

    const std::string bitmap = SiteBitmap();
    vh::UseCNumberFormat();
    vh::thermal::test::ThermalTestRun run;
    ASSERT_EQ(run.Start(vh::thermal::test::FreezingColumn()), 1);
    const std::string data = run.File("problem.kld");

    TellSystemAsAServer();

    // The column: 1 m along x, 0.25 m high, one row of forty elements.
    const std::vector<Case> opening = {
        // File / Open; the transient column asks for its steps: the last. Solved without its DEFINE
        // program, it has no DEFINE drawing file.
        Case("Open")
            .By({Command(102)})
            .File(data, "Open")
            .Shows(2038, "View Time Increments")
            .Then({Select(606, 0), Select(606, 4), Click(608)}, IDOK)
            .Saying("Cannot read DEFINE KD2 file", 1),
        Case("Draw Contours Proposed").By({Command(151)}).Shows(2031, "Draw Contours").Then({}, IDOK),
    };
    PlayCases(opening, messages_, answer_);
    // The solved column as the user first sees it, its temperatures contoured at the levels proposed and
    // its freeze-thaw line, for the gallery.
    QApplication::processEvents();
    FrameAt1024("window column");
    const std::vector<Case> cases = {
        // The dialogs of the menus' commands.
        // The levels taken have changed the drawing: choosing other steps first asks to save it.
        Case("Time Increments")
            .By({Command(137)})
            .Saying("Save current changes")
            .Shows(2038, "View Time Increments"),
        Case("Element Regions").By({Command(136)}).Shows(2037, "Element Regions"),
        Case("Preferences").By({Command(131)}).Shows(2043, "Preferences"),
        Case("Preferences Font").By({Command(131)}).Through(2043, {Click(642)}).ShowsQt("Select Font"),
        Case("Zoom").By({Command(132)}).Shows(3083, "Zoom"),
        Case("Grid").By({Command(133)}).Shows(3058, "Grid"),
        Case("Axes").By({Command(120)}).Shows(3053, "Axes"),
        Case("Axis Size").By({Command(120)}).Through(3053, {Click(IDOK)}).Shows(3075, "Axis Size"),
        Case("Sketch Axes").By({Command(175)}).Shows(3053, "Axes"),
        Case("Toolbars").By({Command(40010)}).Shows(11406, "Toolbars"),
        Case("Draw Contours").By({Command(151)}).Shows(2031, "Draw Contours"),
        Case("Contour Colour").By({Command(151)}).Through(2031, {Click(1013)}).ShowsQt("Select Color"),
        // A heat flux: energy per time through an area, not a velocity.
        Case("Draw Vectors")
            .By({Command(153)})
            .Shows(2041, "Draw Vectors")
            .Then({Inspect([](vh::Dialog& vectors) {
                      const std::string maximum = vh::GetDlgItemText(&vectors, 640);
                      EXPECT_NE(maximum.find(" energy/time/meters\u00b2"), std::string::npos) << maximum;
                  })},
                  IDCANCEL),
        Case("Node Information").By({Command(138), Press(0, 0)}).Shows(2042, "Node Information"),
        Case("Element Information").By({Command(139), Press(0.5, 0.12)}).Shows(2042, "Element Information"),
        Case("Draw Graph").By({Command(155), Drag(-0.05, -0.05, 0.3, 0.3)}).Shows(2032, "Draw Graph"),
        Case("Graph Data")
            .By({Command(155), Drag(-0.05, -0.05, 0.3, 0.3)})
            .Through(2032, {Click(788)})
            .Shows(2033, "Graph Data"),
        Case("Graph Options")
            .By({Command(155), Drag(-0.05, -0.05, 0.3, 0.3)})
            .Through(2032, {Click(787), GraphCommand(120)})
            .Shows(2034, "Graph Options"),
        Case("Graph Print")
            .By({Command(155), Drag(-0.05, -0.05, 0.3, 0.3)})
            .Through(2032, {Click(787), GraphCommand(200)})
            .ShowsQt("Print"),
        Case("Sketch Text")
            .By({Command(171)})
            .Shows(3077)
            .Then({Type(272, "Frost"), Press(0.3, 0.35)}, IDCANCEL),
        Case("Project ID Label").By({Command(171)}).Through(3077, {Select(2078, 1)}).Shows(31410),
        Case("Modify Text").By({Command(176), Press(0.32, 0.36)}).Shows(3077, "Modify Text"),
        Case("Modify Objects").By({Command(220)}).Shows(1039, "Modify Objects"),
        Case("Import Picture").By({Command(40007), Press(0.5, 0.5)}).File(bitmap),
        Case("Modify Pictures").By({Command(106)}).Shows(4503, "Modify Pictures"),
        Case("Scale Picture")
            .By({Command(106)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502, "Scale Picture"),
        Case("Export").By({Command(103)}).File(folder_ + "/column.emf", "Export"),
        Case("Print").By({Command(200)}).Shows(1000, "Print"),
        Case("Print Properties").By({Command(200)}).Through(1000, {Click(1025)}).ShowsQt("Page Setup"),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        Case("Help Topics")
            .By({Command(110)})
            .Shows(3990)
            .Then({Inspect([](vh::Dialog& help) {
                      EXPECT_EQ(vh::GetDlgItemText(&help, 3991),
                                "No help page is installed for \"Help Topics\".");
                  })},
                  IDOK),
        Case("About").By({Command(111)}).Shows(3051, "About Kaldor CONTOUR"),
        Case("System Information").By({Command(111)}).Through(3051, {Click(3097)}).Shows(3096),
        // New over the changed drawing asks first.
        Case("New").By({Command(101)}).Saying("Save"),
        Case("Nothing to Print").By({Command(200)}).Saying("Nothing"),
    };
    PlayCases(cases, messages_, answer_);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/column.emf"));

#ifdef VH_KALDOR2
    // A column the user built in Kaldor DEFINE, solved by Kaldor SOLVE itself, opened at its last day: the
    // window as the user sees it on a large desktop and on the smallest one, for the gallery.
    const std::string solved = folder_ + "/built-column.kld";
    std::filesystem::copy_file(VH_FIXTURES "/thermal/define/built-column.kld", solved);
    std::ofstream(folder_ + "/solve.script") << "click 189\nwait run-end\nquit\n";
    const std::string solve = "cd '" + folder_ +
                              "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT=solve.script '" VH_KALDOR2
                              "' built-column.kld >/dev/null 2>&1";
    ASSERT_EQ(std::system(solve.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(folder_ + "/built-column.t10"));
    const std::vector<Case> solvedByKaldor2 = {
        Case("Open Kaldor2 Column")
            .By({Command(102)})
            .File(solved, "Open")
            .Shows(2038, "View Time Increments")
            .Then({Select(606, 10), Click(608), Select(607, 0), Click(609)}, IDOK)
            .Saying("Cannot read DEFINE KD2 file", 1),
        Case("Draw Contours Kaldor2 Column").By({Command(151)}).Shows(2031, "Draw Contours").Then({}, IDOK),
    };
    PlayCases(solvedByKaldor2, messages_, answer_);
    QApplication::processEvents();
    const vh::contourcore::ResultProblem& shown = vh::contourcore::g_resultProblem;
    ASSERT_EQ(shown.steps.size(), 1u);
    EXPECT_EQ(shown.steps[0].stepNumber, 10);
    if (QWidget* frame = WidgetOf(vh::framework::g_frameWindow)) {
        for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1600, 1000}}) {
            frame->resize(width, height - 40);
            QApplication::processEvents();
            Picture(frame, "window column solved by kaldor2 " + std::to_string(width));
        }
    }
#endif
}

}  // namespace
