// The dialogs of Bravik CONTOUR around its drawing — the method viewed, contours, slip surfaces, graphs and
// their data and options, probability, the set-up of the page, sketching and labels, pictures, export,
// printing, help and About — on the Qt backend on Qt's offscreen platform, over the homogeneous example
// and a probabilistic run of it that Bravik SOLVE has solved for the test. Each is opened as the user
// opens it: by its menu command, by a click in the drawing, or by a button of the dialog or window it
// comes from; each shows whole, on the desktop, and its closing button closes it. With
// VH_DIALOG_PICTURES naming a folder, each is pictured there as it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "tests/programs/bravik3/bravik3_solved_variants.h"
#include "tests/programs/qtdialogs/contour_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::test;

namespace {

class Bravik3AllDialogsOnQt : public ContourDialogsOnQt<Bravik3Solved> {
  protected:
    static void SetUpTestSuite() {
        Bravik3Solved::SetUpTestSuite();
        // Bishop's method as a probabilistic run of 30 trials, for Draw / Probability.
        solvedOk_ = solvedOk_ && SolveHomogeneousVariant(solved_, "probability", ProbabilisticRows(1, 30));
    }
    // A problem solved without its DEFINE drawing opens saying so.
    Case Open(const std::string& name) const {
        return Case("Open " + name)
            .By({Command(102)})
            .File(Data(name), "Open")
            .Saying("Cannot read DEFINE", 1);
    }
};

TEST_F(Bravik3AllDialogsOnQt, EachDialogOpensAsTheUserOpensItShowsWholeAndCloses) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_bravik3_qt_tests"));
    const std::string bitmap = SiteBitmap();
    TellSystemAsAServer();

    // The slope runs from (20, 25) over the toe (30, 25) and crest (50, 35) to (70, 35); its grid of
    // centres spans (25, 35) to (55, 65).
    PlayCases({Open("homogeneous"),
               Case("Draw Contours Offered").By({Command(151)}).Shows(2031, "Draw Contours").Then({}, IDOK)},
              messages_, answer_);
    FrameAt1024("window homogeneous contours 1024");
    const std::vector<Case> cases = {
        // View, Set.
        Case("View Method").By({Command(136)}).Shows(2050, "View Method"),
        Case("Zoom").By({Command(132)}).Shows(3083, "Zoom"),
        Case("Grid").By({Command(133)}).Shows(3058, "Grid"),
        Case("Axes").By({Command(120)}).Shows(3053, "Axes"),
        Case("Axis Size").By({Command(120)}).Through(3053, {Click(IDOK)}).Shows(3075, "Axis Size"),
        Case("Toolbars").By({Command(40010)}).Shows(11406, "Toolbars"),
        // Draw.
        Case("Draw Contours").By({Command(151)}).Shows(2031, "Draw Contours"),
        Case("Draw Slip Surfaces").By({Command(154)}).Shows(2051, "Draw Slip Surfaces"),
        Case("Draw Graph").By({Command(155)}).Shows(2032, "Draw Graph"),
        Case("Graph Data").By({Command(155)}).Through(2032, {Click(788)}).Shows(2033, "Graph Data"),
        Case("Graph Options")
            .By({Command(155)})
            .Through(2032, {Click(787), GraphCommand(120)})
            .Shows(2034, "Graph Options"),
        Case("Graph Print")
            .By({Command(155)})
            .Through(2032, {Click(787), GraphCommand(200)})
            .ShowsQt("Print"),
        // Sketch, Modify.
        Case("Sketch Axes").By({Command(175)}).Shows(3053, "Axes"),
        Case("Sketch Text").By({Command(171)}).Shows(3077).Then({Type(272, "Toe"), Press(30, 20)}, IDCANCEL),
        Case("Project ID Label").By({Command(171)}).Through(3077, {Select(2078, 1)}).Shows(31412),
        Case("Soil Label").By({Command(171)}).Through(3077, {Select(2078, 2), Press(40, 30)}).Shows(2065),
        Case("Modify Text").By({Command(176), Press(30.5, 20.5)}).Shows(3077, "Modify Text"),
        Case("Modify Objects").By({Command(220)}).Shows(1039, "Modify Objects"),
        Case("Import Picture").By({Command(105), Press(60, 60)}).File(bitmap),
        Case("Modify Pictures").By({Command(106)}).Shows(4503, "Modify Pictures"),
        Case("Scale Picture")
            .By({Command(106)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502, "Scale Picture"),
        // File, Help.
        Case("Export").By({Command(103)}).File(folder_ + "/homogeneous.emf", "Export"),
        Case("Print").By({Command(200)}).Shows(1000, "Print"),
        Case("Print Properties").By({Command(200)}).Through(1000, {Click(1025)}).ShowsQt("Page Setup"),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        Case("Help Topics").By({Command(110)}).Shows(3990, "Bravik Help"),
        Case("About").By({Command(111)}).Shows(3051, "About Bravik CONTOUR"),
        Case("System Information").By({Command(111)}).Through(3051, {Click(3097)}).Shows(3096),
    };
    PlayCases(cases, messages_, answer_);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/homogeneous.emf"));

    // A probabilistic run: its statistics and their label. The changed drawing asks to be saved first.
    PlayCases({Case("Open probability")
                   .By({Command(102)})
                   .File(Data("probability"), "Open")
                   .Saying("Save")
                   .Saying("Cannot read DEFINE", 1),
               Case("Draw Probability").By({Command(40007)}).Shows(31410, "Draw Probability"),
               Case("Probability Label").By({Command(171)}).Through(3077, {Select(2078, 3)}).Shows(31411)},
              messages_, answer_);
}

}  // namespace
