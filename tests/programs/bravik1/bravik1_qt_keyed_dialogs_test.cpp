// The KeyIn dialogs of Bravik DEFINE's slip surfaces, pore pressures, loads, pressure lines and tension
// crack, Verify, Modify Objects, View Information and Preferences on the Qt backend on Qt's offscreen
// platform, each opened by its menu command over the homogeneous example and looked at as the user sees it:
// every text whole, no mnemonic mark shown, on the screen. The water-pressure command opens the dialog of the
// problem's option, and the crack dialog closes up around the part its option uses, so both are looked at
// under each. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <string>
#include <vector>

#include "framework/sketchtext/text_label.h"
#include "slope/files/soil_property_label.h"
#include "tests/programs/bravik1/bravik1_qt_session.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::slope;
using namespace vh::test;

namespace {

class Bravik1KeyedDialogsOnQt : public DefineDialogsOnQt<Bravik1QtSession> {};

TEST_F(Bravik1KeyedDialogsOnQt, EachDialogOpensByItsCommandWithItsTextsWhole) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_bravik1_qt_keyed_dialogs_tests"));
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(kExample));
    SlopeProblem& problem = product_.Problem();
    std::vector<std::string> verifyLog;

    PlayCases(
        {
            Case("Grid and Radius").By({Command(157)}).Shows(3170, "KeyIn Slip Surface"),
            Case("Left Block").By({Command(40019)}).Shows(3148, "Slip Surface Left Block"),
            Case("Right Block").By({Command(40020)}).Shows(3148, "Slip Surface Right Block"),
            Case("Limits").By({Command(40021)}).Shows(3149),
            Case("Axis").By({Command(159)}).Shows(3133),
            Case("Fully Specified")
                .By({Command(160)})
                .Shows(3171)
                .Then(
                    {Type(316, "1"), Type(273, "1"), Click(241), Type(316, "2"), Type(273, "2"), Click(241)},
                    IDCANCEL),
            Case("Pore Air").By({Command(162)}).Shows(3162),
            Case("Line Loads").By({Command(163)}).Shows(3154),
            Case("Anchor Loads").By({Command(40023)}).Shows(3132),
            Case("Seismic").By({Command(164)}).Shows(3165),
            Case("Pressure Lines").By({Command(40024)}).Shows(3152),
            Case("Verify")
                .By({Command(221)})
                .Shows(3079, "Verify Data")
                .Then({Click(580), Inspect([&verifyLog](vh::Dialog& d) {
                           if (auto* list = qobject_cast<QListWidget*>(WidgetOf(d.Item(240))))
                               for (int row = 0; row < list->count(); ++row)
                                   verifyLog.push_back(list->item(row)->text().toStdString());
                           Picture(WidgetOf(&d), "dialog-3079 Verify log");
                       })},
                      IDOK),
            Case("Modify Objects").By({Command(210)}).Shows(1041, "Modify Objects"),
            Case("Preferences").By({Command(141)}).Shows(3081, "Preferences"),
            Case("Point Information").By({Command(148), Press(20, 25)}).Shows(3080, "View Point Information"),
            Case("Soil Properties")
                .By({Command(149), Press(40, 30)})
                .Shows(3080, "View Soil Properties")
                .Then({Click(520)}, IDCANCEL),
        },
        messages_, answer_);
    // The log the user reads after Verify: every step's caption down to the count, in the list itself.
    ASSERT_GE(verifyLog.size(), 3u);
    EXPECT_EQ(verifyLog.front(), "Verifying Data:");
    EXPECT_EQ(verifyLog.back(), "Verification completed -- 0 error(s) found.");

    const struct {
        PorePressureOption option;
        int dialog;
    } waterDialogs[] = {
        {PorePressureOption::RuCoefficients, 3163},  {PorePressureOption::PiezometricLines, 3157},
        {PorePressureOption::Contours, 3156},        {PorePressureOption::GridOfHeads, 3158},
        {PorePressureOption::GridOfPressures, 3159}, {PorePressureOption::GridOfRu, 3160},
    };
    for (const auto& w : waterDialogs) {
        problem.settings.poreOption = w.option;
        PlayCases({Case("Water Pressure " + std::to_string(w.dialog)).By({Command(161)}).Shows(w.dialog)},
                  messages_, answer_);
    }
    problem.settings.poreOption = PorePressureOption::PiezometricLines;
    PlayCases(
        {Case("Ru of the piezometric lines").By({Command(161)}).Through(3157, {Click(1291)}).Shows(3161)},
        messages_, answer_);

    for (const TensionCrackOption option : {TensionCrackOption::Angle, TensionCrackOption::Line}) {
        problem.tensionCrack.option = option;
        PlayCases({Case("Tension Crack " + std::to_string(static_cast<int>(option)))
                       .By({Command(156)})
                       .Shows(3173)},
                  messages_, answer_);
    }

    // Sketch Text's tabs: a click on the soil line picks the soil the Soil tab lists, a second click away
    // from the soils places its label, and Modify Text opens that label on its own tab.
    PlayCases(
        {
            Case("Sketch Text").By({Command(181)}).Shows(3077, "Sketch Text"),
            Case("Project ID Label").By({Command(181)}).Through(3077, {Select(2078, 1)}).Shows(31410),
            Case("Soil Label")
                .By({Command(181)})
                .Through(3077, {Select(2078, 2), Press(40, 30)})
                .Shows(2065)
                .Then({Press(60, 15)}, IDCANCEL),
        },
        messages_, answer_);
    ASSERT_EQ(vh::framework::g_textLabels.Count(), 1);
    const vh::framework::TextLabel& placed = vh::framework::g_textLabels.Slot(1);
    EXPECT_EQ(placed.kind, kSoilPropertyLabelKind);
    ASSERT_TRUE(placed.labelObject);
    EXPECT_EQ(placed.labelObject->GetText().substr(0, 32), "Soil: 1\r\nDescription: Silty sand");
    PlayCases({Case("Modify Soil Label").By({Command(186), Press(61, 16)}).Shows(3077, "Modify Text")},
              messages_, answer_);
}

}  // namespace
