// The dialogs of Bravik DEFINE that the user meets first and around the drawing — the page and its set-up,
// the project, the analysis method with the dialogs its methods bring up, the analysis control, the soils,
// points, lines and strength functions, pictures, printing, help and About — on the Qt backend on Qt's
// offscreen platform over the homogeneous example, each opened as the user opens it: by its menu command,
// by a click in the drawing, or by a button of the dialog it comes from. Each shows whole, on the desktop,
// and its closing button closes it. With VH_DIALOG_PICTURES naming a folder, each is pictured there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "definecore/product/define_program.h"
#include "framework/app/app_windows.h"
#include "platform/ui/ui_resources.h"
#include "tests/programs/bravik1/bravik1_qt_session.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "testsupport/program_session.h"

using namespace vh::slope;
using namespace vh::test;

namespace {

class Bravik1DialogsOnQt : public DefineDialogsOnQt<Bravik1QtSession> {};

TEST_F(Bravik1DialogsOnQt, EachDialogOpensAsTheUserOpensItShowsWholeAndCloses) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_bravik1_qt_dialogs_tests"));
    // A copy of the example, so that nothing the dialogs do reaches the bundled file.
    const std::string data = folder_ + "/homogeneous.brv";
    std::filesystem::copy_file(VH_SOURCE_DIR "/examples/slope/homogeneous.brv", data);
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(data));
    FrameAt1024("window homogeneous 1024");
    const std::string bitmap = SiteBitmapIn(folder_);

    const std::vector<Case> cases = {
        // Set and View.
        Case("Page").By({Command(131)}).Shows(3073, "Page"),
        Case("Scale").By({Command(133)}).Shows(3050, "Scale"),
        Case("Grid").By({Command(143)}).Shows(3058, "Grid"),
        Case("Zoom").By({Command(142)}).Shows(3083, "Zoom"),
        Case("Axes").By({Command(132)}).Shows(3053, "Axes"),
        Case("Axis Size").By({Command(132)}).Through(3053, {Click(IDOK)}).Shows(3075, "Axis Size"),
        Case("Toolbars").By({Command(40010)}).Shows(11406, "Toolbars"),
        // KeyIn: the project and the analysis.
        Case("Project ID").By({Command(151)}).Shows(3074, "KeyIn Project ID"),
        Case("Analysis Control").By({Command(152)}).Shows(3052, "KeyIn Analysis Control"),
        Case("Analysis Method").By({Command(40016)}).Shows(3155, "KeyIn Analysis Method"),
        // Morgenstern-Price asks for its side function; a fully specified one for its points; GLE also for
        // the lambdas to try. Cancel in each leaves the method dialog open, which the case then cancels.
        Case("Side Function")
            .By({Command(40016)})
            .Through(3155, {Click(1463), Click(IDOK)})
            .Shows(3168, "KeyIn Side Function"),
        Case("Side Function Values")
            .By({Command(40016)})
            .Through(3155, {Click(1463), Click(IDOK)})
            .Through(3168, {Click(1375), Click(IDOK)})
            .Shows(3169, "KeyIn Side Fn. Values"),
        Case("Lambda Values")
            .By({Command(40016)})
            .Through(3155, {Click(1464), Click(IDOK)})
            .Through(3168, {Click(IDOK)})
            .Shows(3153, "KeyIn Lambda Values"),
        // KeyIn: the soils and the geometry.
        Case("Soil Properties").By({Command(155)}).Shows(4500, "KeyIn Soil Properties"),
        Case("Soil Colour").By({Command(155)}).Through(4500, {Click(1067)}).ShowsQt("Select Color"),
        Case("Shear/Normal Functions").By({Command(40017)}).Shows(3067),
        Case("Shear/Normal Function")
            .By({Command(40017)})
            .Through(3067, {Type(420, "1"), Click(IDOK)})
            .Shows(3068, "Shear/Normal Function"),
        Case("Anisotropic Functions").By({Command(40018)}).Shows(3067),
        Case("Anisotropic Function")
            .By({Command(40018)})
            .Through(3067, {Type(420, "1"), Click(IDOK)})
            .Shows(3068, "Anisotropic Function"),
        Case("Points").By({Command(153)}).Shows(3151, "KeyIn Points"),
        Case("Lines").By({Command(154)}).Shows(3150, "KeyIn Lines"),
        // Sketch and Modify.
        Case("Sketch Axes").By({Command(185)}).Shows(3053, "Axes"),
        Case("Import Picture").By({Command(114), Press(60, 60)}).File(bitmap),
        Case("Modify Pictures").By({Command(40032)}).Shows(4503, "Modify Pictures"),
        Case("Scale Picture")
            .By({Command(40032)})
            .Through(4503, {Select(240, 0), Select(240, 1), Click(5579)})
            .Shows(4502, "Scale Picture"),
        // File, Help.
        Case("Export").By({Command(113)}).File(folder_ + "/homogeneous.emf", "Export"),
        Case("Print").By({Command(200)}).Shows(1000, "Print"),
        Case("Printing").By({Command(200)}).Through(1000, {Click(IDOK)}).Shows(1038),
        Case("Help Topics").By({Command(40011)}).Shows(3990, "Bravik Help"),
        Case("About").By({Command(57664)}).Shows(3051, "About Bravik DEFINE"),
        Case("System Information").By({Command(57664)}).Through(3051, {Click(3097)}).Shows(3096),
    };
    PlayCases(cases, messages_, answer_);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/homogeneous.emf"));

    // A probabilistic analysis gives every soil parameter its standard deviation: the soils' dialog with
    // the column of them.
    PlayCases({Case("Probabilistic").By({Command(152)}).Shows(3052).Then({Click(1071)}, IDOK),
               Case("Soil Properties with S.D.").By({Command(155)}).Shows(4501, "KeyIn Soil Properties")},
              messages_, answer_);

    // File / New over the changed problem asks to save it first (No), then offers its choices.
    PlayCases({Case("New").By({Command(101)}).Saying("Save").Shows(3100)}, messages_, answer_);
}

}  // namespace
