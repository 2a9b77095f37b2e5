// Every dialog Wendal DEFINE can open, on the Qt backend on Qt's offscreen platform, each opened as the
// user opens it: by its menu command, by a tool's click in the drawing view, or by a button of the dialog
// it comes from. Each shows its controls with their texts, and Cancel (or the dialog's own closing
// button) closes it. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "definecore/functiongraph/function_graph_window.h"
#include "definecore/opensave/save_problem.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::test;

namespace {

// The function graph window's commands.
Act GraphCommand(int id) {
    return WindowCommand([] { return GraphWindow(); }, id);
}

class Wendal1DialogsOnQt : public DefineDialogsOnQt<Wendal1Session> {};

TEST_F(Wendal1DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_wendal1_qt_dialogs_tests"));
    // A problem with every kind of object, so that the tools that need nodes, elements, materials, sides or
    // objects open their dialogs; it has no drawing file, which is said.
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(VH_FIXTURES "/seepage/draw_every_kind.wnd"));

    // A picture to import: a small bitmap of the test's own.
    const std::string bitmap = SiteBitmapIn(folder_);
    // A problem whose functions are imported.
    const std::string functions = VH_FIXTURES "/seepage/dam_v423.wnd";

    const std::vector<Case> cases = {
        // The dialogs of the menus' commands.
        Case("New").By({Command(101)}).Shows(3100).Saying("Save current changes"),
        Case("Page").By({Command(131)}).Shows(3073),
        Case("Axes").By({Command(132)}).Shows(3053),
        Case("Scale").By({Command(133)}).Shows(3050),
        Case("Preferences").By({Command(141)}).Shows(3081),
        Case("Zoom").By({Command(142)}).Shows(3083),
        Case("Grid").By({Command(143)}).Shows(3058),
        Case("Project ID").By({Command(151)}).Shows(3074),
        Case("Analysis Control").By({Command(152)}).Shows(3052),
        Case("Convergence").By({Command(153)}).Shows(3055),
        Case("Material Properties").By({Command(155)}).Shows(3070),
        Case("Functions").By({Command(156)}).Shows(3067),
        Case("Nodes").By({Command(157)}).Shows(3071),
        Case("Elements").By({Command(158)}).Shows(3062),
        Case("Node Boundary Conditions").By({Command(159)}).Shows(3061),
        Case("KeyIn Flux Sections").By({Command(162)}).Shows(3064),
        Case("Single Elements").By({Command(173)}).Shows(3076),
        Case("Draw Boundary Conditions").By({Command(175)}).Shows(3054),
        Case("Element Properties").By({Command(176)}).Shows(3056),
        Case("Draw Flux Sections").By({Command(177)}).Shows(3057),
        Case("Infinite Elements").By({Command(178)}).Shows(3059),
        Case("Draw Initial Water Table").By({Command(40003)}).Shows(3082),
        Case("KeyIn Initial Water Table").By({Command(40004)}).Shows(3072),
        Case("Edge Boundary Conditions").By({Command(40006)}).Shows(1040),
        Case("Toolbars").By({Command(40010)}).Shows(11406),
        Case("Modify Objects").By({Command(210)}).Shows(1041),
        Case("Verify").By({Command(221)}).Shows(3079),
        Case("About").By({Command(57664)}).Shows(3051),
        Case("Print").By({Command(200)}).Shows(1000),
        Case("Help Topics").By({Command(40011)}).Shows(3990),
        // The dialogs the buttons of other dialogs open.
        Case("System Information").By({Command(57664)}).Through(3051, {Click(3097)}).Shows(3096),
        Case("Axis Size").By({Command(132)}).Through(3053, {Click(IDOK)}).Shows(3075),
        Case("Flux Section Points").By({Command(162)}).Through(3064, {Click(IDOK)}).Shows(3065),
        Case("Conductivity Function").By({Command(156)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Water Content Function").By({Command(160)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Boundary Function").By({Command(161)}).Through(3067, {Type(420, "1"), Click(IDOK)}).Shows(3060),
        Case("Print Points and Graph")
            .By({Command(156)})
            .Through(3067, {Click(IDOK)})
            .Through(3068, {GraphCommand(254)})
            .Shows(31409),
        Case("Import Functions").By({Command(156)}).Through(3067, {Click(421)}).Shows(3066).File(functions),
        // (the water-content functions imported, for Estimate)
        Case("Import Water Content")
            .By({Command(160)})
            .Through(3067, {Click(421)})
            .Shows(3066)
            .Then({Click(520)}, IDOK)
            .File(functions),
        Case("Estimate Conductivity")
            .By({Command(156)})
            .Through(3067, {Click(IDOK)})
            .Through(3068, {Click(441)})
            .Shows(3063),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        // The dialogs of the tools, opened by their clicks in the drawing.
        Case("Multiple Elements")
            .By({Command(174), Press(0, 0), Press(4, 0), Press(4, 4), Press(0, 4)})
            .Shows(101),
        Case("Node Information").By({Command(148), Press(4, 4)}).Shows(3080),
        Case("Sketch Text").By({Command(181)}).Shows(3077).Then({Type(272, "Crest"), Press(2, 10)}, IDCANCEL),
        Case("Project ID Label").By({Command(181)}).Through(3077, {Select(2078, 1)}).Shows(31410),
        Case("Modify Text").By({Command(186), Press(2.2, 10.1)}).Shows(3077),
        // The dialogs greyed on this problem: a transient analysis, a plan view and a picture first.
        Case("Transient").By({Command(152)}).Shows(3052).Then({Click(361)}, IDOK),
        Case("Time Increments").By({Command(154)}).Shows(3078),
        Case("Plan View")
            .By({Command(152)})
            .Shows(3052)
            .Then({Click(365)}, IDOK)
            .Saying("Switching to or from Plan View", IDOK),
        Case("Generate Plan View").By({Command(164)}).Shows(3069),
        Case("Import Picture").By({Command(114), Press(16, 2)}).File(bitmap),
        Case("Modify Pictures").By({Command(40032)}).Shows(4503),
        Case("Scale Picture")
            .By({Command(40032)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502),
    };
    PlayCases(cases, messages_, answer_);
}

}  // namespace
