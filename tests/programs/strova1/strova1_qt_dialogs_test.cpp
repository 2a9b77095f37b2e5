// Every dialog Strova DEFINE can open, on the Qt backend on Qt's offscreen platform, each opened as the
// user opens it: by its menu command, by a tool's click in the drawing view, or by a button of the dialog
// it comes from. Each shows its controls with their texts, and Cancel (or the dialog's own closing
// button) closes it. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/strova1/strova1_session.h"

using namespace vh::definecore;
using namespace vh::test;

namespace {

class Strova1DialogsOnQt : public DefineDialogsOnQt<Strova1Session> {};

TEST_F(Strova1DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_strova1_qt_dialogs_tests"));
    // A load/deformation problem with every kind of object: functions of the four kinds, materials,
    // pressure and structural sides, fill and excavation, infinite elements.
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(VH_FIXTURES "/stress/define/every_section.stv"));

    const std::vector<Case> cases = {
        Case("New").By({Command(101)}).Shows(3100),
        Case("Page").By({Command(131)}).Shows(3073),
        Case("Scale").By({Command(133)}).Shows(3049),
        // The steps 0 .. 3 of the problem, the shown one chosen; the fill/excavation steps and the element
        // numbers exclude one another.
        Case("Preferences")
            .By({Command(141)})
            .Shows(3081)
            .Then({Inspect([](vh::Dialog& d) {
                       vh::Control* steps = vh::GetDlgItem(&d, 294);
                       ASSERT_NE(steps, nullptr);
                       EXPECT_EQ(steps->Count(), 4);
                       EXPECT_EQ(steps->CurSel(), 1);
                       EXPECT_TRUE(vh::IsDlgButtonChecked(&d, 220));
                   }),
                   Click(382), Inspect([](vh::Dialog& d) {
                       EXPECT_TRUE(vh::IsDlgButtonChecked(&d, 382));
                       EXPECT_FALSE(vh::IsDlgButtonChecked(&d, 220));
                       EXPECT_TRUE(vh::IsDlgButtonChecked(&d, 271));
                   })},
                  IDCANCEL),
        Case("Zoom").By({Command(142)}).Shows(3083),
        Case("Grid").By({Command(143)}).Shows(3058),
        Case("Project ID").By({Command(151)}).Shows(3074),
        Case("Analysis Control").By({Command(152)}).Shows(3051, "KeyIn Analysis Control"),
        Case("Convergence").By({Command(153)}).Shows(3055, "KeyIn Convergence"),
        Case("Time Increments").By({Command(154)}).Shows(3078),
        // The model's parameters are labelled by the model chosen: two for Linear-Elastic.
        Case("Material Properties")
            .By({Command(155)})
            .Shows(3070)
            .Then({Select(390, 1), Inspect([](vh::Dialog& d) {
                       EXPECT_EQ(vh::GetDlgItemText(&d, 400), "E Modulus:");
                       ASSERT_NE(vh::GetDlgItem(&d, 421), nullptr);
                       EXPECT_TRUE(vh::GetDlgItem(&d, 421)->IsVisible());
                       ASSERT_NE(vh::GetDlgItem(&d, 422), nullptr);
                       EXPECT_FALSE(vh::GetDlgItem(&d, 422)->IsVisible());
                   })},
                  IDCANCEL),
        // View List lists every material of the dialog's copy, each parameter under its long label; the
        // values stand in one column, also after the anisotropic model's longest labels.
        Case("Material View List")
            .By({Command(155)})
            .Through(3070, {Select(390, 2), Type(273, "9"), Click(241), Click(243)})
            .Shows(3091, "Material Properties")
            .Then({Inspect([](vh::Dialog& d) {
                      vh::Control* list = vh::GetDlgItem(&d, 240);
                      ASSERT_NE(list, nullptr);
                      ASSERT_GT(list->Count(), 10);
                      EXPECT_EQ(list->RowText(0), "Material\t1");
                      EXPECT_EQ(vh::GetDlgItemText(&d, 272), "Parameter");
                      ExpectColumnsLineUp(d, {}, 240);
                  })},
                  IDCANCEL),
        Case("B-Coefficient Functions").By({Command(156)}).Shows(3067),
        Case("B-Coefficient Function").By({Command(156)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("A-Coefficient Function").By({Command(160)}).Through(3067, {Click(IDOK)}).Shows(3068),
        Case("Boundary Function").By({Command(161)}).Through(3067, {Type(420, "1"), Click(IDOK)}).Shows(3060),
        Case("KeyIn Nodes").By({Command(157)}).Shows(3071),
        Case("KeyIn Elements").By({Command(158)}).Shows(3062),
        // Each material's loads and Ko under their headings.
        Case("Body Load")
            .By({Command(162)})
            .Shows(3104)
            .Then({Inspect([](vh::Dialog& d) {
                      ExpectColumnsLineUp(d, {1001, 1002}, 240);
                  })},
                  IDCANCEL),
        Case("Node Boundary Conditions").By({Command(159)}).Shows(3061),
        // The pressure sides with the name of their type.
        Case("Edge Boundary Conditions")
            .By({Command(40006)})
            .Shows(1040)
            .Then({Inspect([](vh::Dialog& d) {
                      vh::Control* list = vh::GetDlgItem(&d, 240);
                      ASSERT_NE(list, nullptr);
                      ASSERT_GT(list->Count(), 0);
                      EXPECT_NE(list->RowText(0).find("Stress"), std::string::npos) << list->RowText(0);
                  })},
                  IDCANCEL),
        Case("Draw Single Elements").By({Command(170)}).Shows(3076),
        Case("Draw Node Boundary Conditions").By({Command(172)}).Shows(3053),
        Case("Draw Edge Boundary Conditions").By({Command(177)}).Shows(3054),
        // The normal and tangential stresses: the longest type and the longest labels show whole.
        Case("Normal and tangential stress")
            .By({Command(177)})
            .Shows(3054)
            .Then({Select(451, 1), Inspect([](vh::Dialog& d) {
                       EXPECT_EQ(vh::GetDlgItemText(&d, 316), "Normal:");
                       EXPECT_EQ(vh::GetDlgItemText(&d, 317), "Tangential:");
                   })},
                  IDCANCEL),
        // A fluid's second value is the unit weight of water, and it takes no second function.
        Case("Fluid pressure")
            .By({Command(177)})
            .Shows(3054)
            .Then({Select(451, 3), Inspect([](vh::Dialog& d) {
                       EXPECT_EQ(vh::GetDlgItemText(&d, 311), "9.8070e+000");
                       EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(&d, 313)));
                       EXPECT_EQ(vh::GetDlgItemText(&d, 317), "Gamma:");
                   })},
                  IDCANCEL),
        Case("Draw Element Properties").By({Command(173)}).Shows(3056),
        Case("Draw Infinite Elements").By({Command(175)}).Shows(3059),
        Case("Draw Structural Elements").By({Command(178)}).Shows(3084),
        Case("Draw Fill/Excavation Elements").By({Command(174)}).Shows(3103),
        // The fixture's line 1: its head and its four points.
        Case("Draw Initial Water Table")
            .By({Command(176)})
            .Shows(3082)
            .Then({Inspect([](vh::Dialog& d) { EXPECT_EQ(vh::GetDlgItemText(&d, 1057), " 2.0000"); })},
                  IDCANCEL),
        Case("KeyIn Initial Water Table")
            .By({Command(40004)})
            .Shows(3072)
            .Then({Inspect([](vh::Dialog& d) {
                      vh::Control* list = vh::GetDlgItem(&d, 240);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(list->Count(), 4);
                  })},
                  IDCANCEL),
        Case("Modify Objects").By({Command(210)}).Shows(1041),
        Case("Verify").By({Command(221)}).Shows(3079),
        Case("About").By({Command(57664)}).Shows(3050),
        Case("Node Information").By({Command(148), Press(0, 0)}).Shows(3080),
    };
    PlayCases(cases, messages_, answer_);
}

}  // namespace
