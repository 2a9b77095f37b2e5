// Every dialog Mirren DEFINE can open, on the Qt backend on Qt's offscreen platform, each opened as the
// user opens it: by its menu command, by a tool's click in the drawing view, or by a button of the dialog
// it comes from. Each shows its controls with their texts, and Cancel (or the dialog's own closing
// button) closes it. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "framework/app/recent_file_list.h"
#include "tests/programs/mirren1/mirren1_session.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::definecore;
using namespace vh::test;

namespace {

class Mirren1DialogsOnQt : public DefineDialogsOnQt<Mirren1Session> {};

TEST_F(Mirren1DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_mirren1_qt_dialogs_tests"));
    // The dam made a transport problem: concentrations upstream, exits downstream, initial
    // concentrations and particles; it has no drawing file, which is said.
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(VH_FIXTURES "/transport/dam-plume.mrn"));

    vh::definecore::RecentImportFiles().Add(VH_FIXTURES "/../../examples/seepage/dam.wnd");

    const std::vector<Case> cases = {
        Case("New")
            .By({Command(101)})
            .Shows(3100, "New Mirren Problem")
            .Then({Inspect([](vh::Dialog& d) {
                      // "(none)" and then the seepage file the problem was made on.
                      vh::Control* list = vh::GetDlgItem(&d, 3100);
                      ASSERT_NE(list, nullptr);
                      ASSERT_EQ(list->Count(), 2);
                      EXPECT_EQ(list->RowText(0), "(none)");
                      EXPECT_EQ(list->CurSel(), 0);
                      EXPECT_NE(list->RowText(1).find("dam.wnd"), std::string::npos) << list->RowText(1);
                  })},
                  IDCANCEL),
        Case("Page").By({Command(131)}).Shows(3073),
        Case("Axes").By({Command(132)}).Shows(3053),
        Case("Scale").By({Command(133)}).Shows(3050),
        Case("Preferences").By({Command(141)}).Shows(3081),
        Case("Zoom").By({Command(142)}).Shows(3083),
        Case("Grid").By({Command(143)}).Shows(3058),
        Case("Project ID").By({Command(151)}).Shows(3074),
        Case("Analysis Control").By({Command(152)}).Shows(3052),
        Case("Convergence").By({Command(153)}).Shows(3055),
        Case("Time Increments").By({Command(154)}).Shows(3078),
        Case("Material Properties").By({Command(155)}).Shows(3070),
        // A transport material is null by its seepage function, never by its diffusion function: with
        // no diffusion function chosen its colour may still be set, and the box shows it.
        Case("Material colour without a diffusion function")
            .By({Command(155)})
            .Shows(3070)
            .Then({Inspect([](vh::Dialog& d) {
                      EXPECT_EQ(vh::GetDlgItemText(&d, 412), "  0");
                      EXPECT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(&d, 1067)));
                  })},
                  IDCANCEL),
        Case("Functions").By({Command(156)}).Shows(3067),
        Case("Particles").By({Command(157)}).Shows(3101),
        Case("Node Boundary Conditions").By({Command(159)}).Shows(3061),
        Case("KeyIn Flux Sections").By({Command(162)}).Shows(3064),
        Case("Draw Boundary Conditions").By({Command(175)}).Shows(3054),
        Case("Draw Flux Sections").By({Command(177)}).Shows(3057),
        Case("Draw Initial Conditions").By({Command(40003)}).Shows(11407),
        Case("Edge Boundary Conditions").By({Command(40006)}).Shows(1040),
        Case("Modify Objects").By({Command(210)}).Shows(1041),
        Case("Verify").By({Command(221)}).Shows(3079),
        Case("About").By({Command(57664)}).Shows(3051),
        Case("Help Topics").By({Command(40011)}).Shows(3990),
        Case("Diffusion Function").By({Command(156)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Adsorption Function").By({Command(160)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Boundary Function").By({Command(161)}).Through(3067, {Type(420, "1"), Click(IDOK)}).Shows(3060),
        Case("Node Information").By({Command(148), Press(0, 0)}).Shows(3080),
    };
    PlayCases(cases, messages_, answer_);
}

}  // namespace
