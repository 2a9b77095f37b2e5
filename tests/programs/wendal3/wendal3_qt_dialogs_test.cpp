// Every dialog Wendal CONTOUR can open, on the Qt backend on Qt's offscreen platform, over the draining
// column Wendal SOLVE has just solved: each opened as the user opens it — by its menu command, by a click
// in the drawing view, by a button of the dialog or window it comes from — and looked at as the user sees
// it (caption, every text whole, the window on the desktop); OK, Cancel or its own closing button closes
// it and the program takes the next command. With VH_DIALOG_PICTURES naming a folder, each dialog is
// pictured there as it showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_problem.h"
#include "framework/app/frame_commands.h"
#include "framework/core/data_file_path.h"
#include "tests/programs/qtdialogs/contour_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/wendal3/wendal3_solved_session.h"

using namespace vh::test;

namespace {

class Wendal3DialogsOnQt : public ContourDialogsOnQt<Wendal3SolvedSession<Wendal3DialogsOnQt>> {
  public:
    static void SetUpTestSuite() {
#ifdef VH_EXAMPLES
        SolveOnce("/tmp/wendal3-dialogs-XXXXXX",
                  {std::string(VH_EXAMPLES) + "/drainage.wnd", std::string(VH_EXAMPLES) + "/drainage.wn2"},
                  {"drainage"}, "the draining column");
#endif
    }
};

TEST_F(Wendal3DialogsOnQt, EachDialogOpensAsTheUserOpensItShowsWholeAndCloses) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_wendal3_qt_dialogs_tests"));

    const std::string bitmap = SiteBitmap();
    const std::string data = work_ + "/drainage.wnd";

    TellSystemAsAServer();

    // The column: nodes every 0.1 m up x = 0 and x = 1 from y = 0 to 2, one element in each tenth.
    const std::vector<Case> cases = {
        // File / Open with the drawing file read; the transient column asks for its steps: the last.
        Case("Open")
            .By({Command(102)})
            .File(data, "Open")
            .Shows(2038, "View Time Increments")
            .Then({Select(606, 0), Select(606, 10), Click(608)}, IDOK),
        // The dialogs of the menus' commands.
        Case("Time Increments").By({Command(137)}).Shows(2038, "View Time Increments"),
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
        Case("Draw Vectors").By({Command(153)}).Shows(2041, "Draw Vectors"),
        Case("Node Information").By({Command(138), Press(0, 1)}).Shows(2042, "Node Information"),
        Case("Element Information").By({Command(139), Press(0.5, 1.05)}).Shows(2042, "Element Information"),
        Case("Draw Graph").By({Command(155), Drag(-0.3, 0.75, 0.2, 1.55)}).Shows(2032, "Draw Graph"),
        Case("Graph Data")
            .By({Command(155), Drag(-0.3, 0.75, 0.2, 1.55)})
            .Through(2032, {Click(788)})
            .Shows(2033, "Graph Data"),
        Case("Graph Options")
            .By({Command(155), Drag(-0.3, 0.75, 0.2, 1.55)})
            .Through(2032, {Click(787), GraphCommand(120)})
            .Shows(2034, "Graph Options"),
        Case("Graph Print")
            .By({Command(155), Drag(-0.3, 0.75, 0.2, 1.55)})
            .Through(2032, {Click(787), GraphCommand(200)})
            .ShowsQt("Print"),
        Case("Sketch Text")
            .By({Command(171)})
            .Shows(3077)
            .Then({Type(272, "Drain"), Press(0.3, 1.2)}, IDCANCEL),
        Case("Project ID Label").By({Command(171)}).Through(3077, {Select(2078, 1)}).Shows(31410),
        Case("Modify Text").By({Command(176), Press(0.32, 1.21)}).Shows(3077, "Modify Text"),
        Case("Modify Objects").By({Command(220)}).Shows(1039, "Modify Objects"),
        Case("Import Picture").By({Command(40007), Press(1.5, 1.5)}).File(bitmap),
        Case("Modify Pictures").By({Command(106)}).Shows(4503, "Modify Pictures"),
        Case("Scale Picture")
            .By({Command(106)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502, "Scale Picture"),
        Case("Export").By({Command(103)}).File(folder_ + "/column.emf", "Export"),
        Case("Print").By({Command(200)}).Shows(1000, "Print"),
        Case("Print Properties").By({Command(200)}).Through(1000, {Click(1025)}).ShowsQt("Page Setup"),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        Case("Help Topics").By({Command(110)}).Shows(3990),
        Case("About").By({Command(111)}).Shows(3051, "About Wendal CONTOUR"),
        Case("System Information").By({Command(111)}).Through(3051, {Click(3097)}).Shows(3096),
        // New over the changed drawing asks first.
        Case("New").By({Command(101)}).Saying("Save"),
        Case("Nothing to Print").By({Command(200)}).Saying("Nothing"),
    };
    PlayCases(cases, messages_, answer_);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/column.emf"));
}

}  // namespace
