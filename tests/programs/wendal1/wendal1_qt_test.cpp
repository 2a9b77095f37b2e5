// Wendal DEFINE on the Qt backend, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <thread>

#include "definecore/problem/framework_names.h"
#include "framework/app/view_mouse.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// Qt needs the argument count and strings to stay valid for as long as its application object
// lives, so they stand at namespace scope and not in a test's body. The array ends with a null
// pointer, as main's does.
int g_argc = 1;
char g_name[] = "vh_wendal1_qt_tests";
char* g_argv[] = {g_name, nullptr};

// Takes the place of the real drawing, so a test can tell that a paint reached the program, and
// with which flag, without looking at pixels.
class PaintCountingTraits : public SeepageDefineShellTraits {
  public:
    void DrawProblem(vh::DeviceContext&, const vh::Rect&, int viewFlag) override {
        ++paints;
        lastFlag = viewFlag;
    }
    int paints = 0;
    // Starts at a value the test does not expect, so a view that was never painted cannot pass for
    // one painted with flag 1.
    int lastFlag = -1;
};

class Wendal1OnQt : public Wendal1Session {};

TEST_F(Wendal1OnQt, TheFrameShowsItsBarsAndViewAndPaintsThePage) {
    // Qt reads its platform when its application object is made, so this has to come before the
    // backend is registered. The last argument overwrites a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    PaintCountingTraits traits;
    SeepageDefineProduct product(traits);
    DefineProgram program = Program();
    // The program gets a pointer, so the product and its traits must stay alive while it runs; the
    // loop below returns within their scope.
    program.product = &product;
    ASSERT_TRUE(StartDefineProgram(program, ""));
    running_ = true;
    EXPECT_STREQ(vh::ActiveBackend().Name(), "qt");

    ASSERT_NE(g_frameWindow, nullptr);
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 5u);
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneMessage), "For Help, press F1");
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneAnalysis), "2-Dimensional");

    ASSERT_GT(g_viewWindow->ClientRect().Width(), 0);

    // The window shows and paints in the program's own loop; a close from outside ends it.
    vh::Window* frame = g_frameWindow;
    // The loop holds this thread, so the close is posted from another one after half a second,
    // time enough to show and paint. The frame is captured by value because g_frameWindow is null
    // once the program has ended.
    std::thread closer([frame] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        vh::PostMessage(frame, WM_CLOSE);
    });
    const int code = RunDefineMessageLoop();
    // A thread that is destroyed while still joinable ends the process, so it is joined before any
    // check.
    closer.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_frameWindow, nullptr);
    EXPECT_GT(traits.paints, 0);
    EXPECT_EQ(traits.lastFlag, 1);
}

TEST_F(Wendal1OnQt, EveryButtonShowsItsPictureWithItsTipAndPrompt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartDefineProgram(Program(), ""));
    running_ = true;
    QApplication::processEvents();

    int buttons = 0;
    QToolButton* sample = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QToolBar* bar : top->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                // Actions without this property give an invalid variant and are left out of the
                // count.
                const QVariant command = action->property("vhCommand");
                if (!command.isValid()) continue;
                SCOPED_TRACE(command.toInt());
                ++buttons;
                EXPECT_FALSE(action->icon().isNull());
                EXPECT_FALSE(action->icon().pixmap(16, 16).isNull());
                EXPECT_FALSE(action->toolTip().isEmpty());
                EXPECT_NE(action->toolTip(), QString::number(command.toInt()));
                EXPECT_FALSE(action->statusTip().isEmpty());
                if (command.toInt() == 259) {
                    EXPECT_EQ(action->toolTip(), "Zoom In");
                    EXPECT_EQ(action->statusTip(), "Zooms in on a specified region");
                    sample = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                }
            }
        }
    }
    int commands = 0;
    // Zero entries are not commands: a bar of 101, 0, 102 counts as two.
    for (const vh::ToolBarResource* bar : vh::WindowBars(g_frameWindow)->toolBars)
        commands += static_cast<int>(
            std::count_if(bar->buttons.begin(), bar->buttons.end(), [](int c) { return c; }));
    EXPECT_EQ(buttons, commands);
    ASSERT_NE(sample, nullptr);

    // "Show ToolTips" off holds the tips back; on, they come again.
    auto tipShown = [&] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), sample->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(sample, &help);
        return QToolTip::isVisible() && QToolTip::text() == "Zoom In";
    };
    EXPECT_TRUE(tipShown());
    vh::ShowToolTips(g_frameWindow, false);
    QApplication::processEvents();
    // The button is looked up again after the switch, so the check does not rest on a pointer
    // taken before it.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QToolButton* button : top->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->toolTip() == "Zoom In") sample = button;
    EXPECT_FALSE(tipShown());
    QToolTip::hideText();
}

}  // namespace
