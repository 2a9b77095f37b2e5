// The Draw menu's dialogs of Bravik DEFINE on the Qt backend, on Qt's offscreen platform, each opened
// as the user opens it over the homogeneous example: by its command, or by the clicks that complete a
// slip grid, block or radius. Every text whole, no mnemonic mark shown, on the screen. With
// VH_DIALOG_PICTURES naming a folder, each dialog is pictured there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/ui/commands.h"
#include "platform/ui/pointer_steps.h"
#include "tests/programs/bravik1/bravik1_qt_session.h"
#include "tests/programs/qtdialogs/define_dialogs_on_qt.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::slope;
using namespace vh::test;

namespace {

class Bravik1DrawDialogsOnQt : public DefineDialogsOnQt<Bravik1QtSession> {};

TEST_F(Bravik1DrawDialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsTextsWhole) {
    ASSERT_NO_FATAL_FAILURE(StartOnQt("vh_bravik1_qt_draw_dialogs_tests"));
    ASSERT_NO_FATAL_FAILURE(OpenWithoutDrawing(kExample));
    SlopeProblem& problem = product_.Problem();

    PlayCases(
        {
            // The dialog leaves the slope it edits in sight: none of its points lies under it.
            Case("Lines")
                .By({Command(172)})
                .Shows(3137, "Draw Lines")
                .Then({Inspect([&problem](vh::Dialog& lines) {
                          const vh::Rect over = vh::ScreenRect(&lines);
                          const auto dc = vh::framework::ViewConversionDc(true);
                          int hidden = 0;
                          for (const SlopePointRecord& p : problem.points.Slots()) {
                              if (p.number == 0) continue;
                              const vh::Point at =
                                  vh::ClientToScreen(vh::framework::g_viewWindow,
                                                     dc->LPtoDP(vh::framework::WorldToPage(p.x, p.y, 1)));
                              hidden += over.Contains(at);
                          }
                          EXPECT_EQ(hidden, 0);
                      })},
                      IDCANCEL),
            Case("Specified").By({Command(176)}).Shows(3145, "Draw Specified Slip"),
            Case("Pressure Lines").By({Command(40030)}).Shows(3144, "Draw Pressure Lines"),
            Case("Crack Line").By({Command(40031)}).Shows(3146, "Tension Crack Line"),
            Case("Line Loads").By({Command(40003)}).Shows(3138, "Draw Line Loads"),
            Case("Anchors").By({Command(40029)}).Shows(3134, "Draw Anchor Loads"),
            // The X count's field with the focus marks the edge it divides in the drawing.
            Case("Grid")
                .By({Command(173), Press(25, 65), Press(25, 35), Press(55, 35)})
                .Shows(3192)
                .Then({Type(1079, "10"), Inspect([&problem](vh::Dialog&) {
                           EXPECT_EQ(problem.grid.corners.xEdgeShown, 1);
                           QApplication::processEvents();
                           Picture(WidgetOf(vh::framework::g_frameWindow), "view grid x edge marked");
                       })},
                      IDCANCEL),
            Case("Left Block")
                .By({Command(40026), Press(20, 25), Press(30, 25), Press(30, 35)})
                .Shows(3184, "Draw Left Block"),
            Case("Radius")
                .By({Command(174), Press(20, 25), Press(30, 25), Press(50, 35), Press(70, 35)})
                .Shows(3185, "Draw Slip Surface Radius"),
        },
        messages_, answer_);

    const struct {
        PorePressureOption option;
        int dialog;
    } waterDialogs[] = {
        {PorePressureOption::PiezometricLines, 3140}, {PorePressureOption::Contours, 3139},
        {PorePressureOption::GridOfHeads, 3141},      {PorePressureOption::GridOfPressures, 3142},
        {PorePressureOption::GridOfRu, 3143},
    };
    for (const auto& w : waterDialogs) {
        problem.settings.poreOption = w.option;
        PlayCases({Case("Water Pressure " + std::to_string(w.dialog)).By({Command(177)}).Shows(w.dialog)},
                  messages_, answer_);
    }

    // The slip grid's first corner clicked, the pointer moved on: the rubber band from the corner to the
    // pointer is in the view as the user sees it, and in the picture of it.
    vh::InvokeCommand(vh::framework::g_frameWindow, 173);
    PressInView(25, 65, 25, 65);
    QWidget* view = WidgetOf(vh::PointerStepTarget());
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    const QImage before = view->grab().toImage();
    const vh::Point to = vh::PointerStepPosition(55, 35);
    QMouseEvent move(QEvent::MouseMove, QPointF(to.x, to.y), view->mapToGlobal(QPointF(to.x, to.y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QApplication::processEvents();
    const QImage during = view->grab().toImage();
    ASSERT_EQ(before.size(), during.size());
    // The band runs from the corner to the pointer: the pixels it changed lie along that diagonal.
    const vh::Point from = vh::PointerStepPosition(25, 65);
    int changed = 0;
    for (int k = 1; k < 20; ++k) {
        const int x = from.x + (to.x - from.x) * k / 20, y = from.y + (to.y - from.y) * k / 20;
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx)
            for (int dy = -1; dy <= 1 && !near; ++dy)
                near = before.pixel(x + dx, y + dy) != during.pixel(x + dx, y + dy);
        changed += near ? 1 : 0;
    }
    EXPECT_GE(changed, 17);
    Picture(view, "view grid rubber band");
}

}  // namespace
