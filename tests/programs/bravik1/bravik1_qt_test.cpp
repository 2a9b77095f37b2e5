// Bravik DEFINE on the Qt backend, on Qt's offscreen platform: its frame, bars and panes over the view,
// the examples painted, and every button with its picture, tip and prompt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "definecore/product/define_program.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "platform/base/message_box.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/ui_resources.h"
#include "slope/define/shell/slope_define_product.h"
#include "slope/files/slope_problem.h"
#include "testsupport/program_session.h"

extern const vh::StringTable g_bravik1StringTable;

namespace {

int g_argc = 1;
char g_name[] = "vh_bravik1_qt_tests";
char* g_argv[] = {g_name, nullptr};

class Bravik1OnQt : public vh::test::ProgramSession {
  protected:
    Bravik1OnQt() : ProgramSession("bravik1-qt-") {}
    void SetUp() override {
        ProgramSession::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VARNHOLT_UI", "qt", 1);
        vh::RegisterQtBackend(g_argc, g_argv);
        vh::InstallQtPainter();
    }
    void TearDown() override {
        if (running_) vh::definecore::FinishDefineProgram();
        ProgramSession::TearDown();
    }
    bool Start(const std::string& dataFile) {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(VH_SOURCE_DIR "/resources/bravik1", error)) << error;
        vh::definecore::DefineProgram program;
        program.strings = &g_bravik1StringTable;
        program.product = &product_;
        running_ = vh::definecore::StartDefineProgram(program, dataFile);
        return running_;
    }

    vh::slope::SlopeDefineProduct product_;
    bool running_ = false;
};

TEST_F(Bravik1OnQt, TheFrameShowsItsBarsAndPanesAndPaintsAnExample) {
    ASSERT_TRUE(Start(VH_SOURCE_DIR "/examples/slope/homogeneous.brv"));
    // The open says once that page and scale are generated; the test answers it.
    std::vector<std::string> shown;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler(
        [&shown](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            shown.push_back(text);
            return vh::DefaultMessageBoxAnswer(style);
        });
    EXPECT_STREQ(vh::ActiveBackend().Name(), "qt");
    vh::Window* frame = vh::framework::g_frameWindow;
    ASSERT_NE(frame, nullptr);
    const vh::FrameBars* bars = vh::WindowBars(frame);
    ASSERT_NE(bars, nullptr);
    // Standard, Mode and View Preferences with the grid and zoom bars.
    EXPECT_EQ(bars->toolBars.size(), 5u);
    EXPECT_EQ(vh::StatusPaneText(frame, vh::framework::kPaneMessage), "For Help, press F1");
    ASSERT_GT(vh::framework::g_viewWindow->ClientRect().Width(), 0);

    // The example opens from the loop, its drawing generated (said once) and painted; a close ends it.
    std::thread closer([frame] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        vh::PostMessage(frame, WM_CLOSE);
    });
    const int code = vh::definecore::RunDefineMessageLoop();
    closer.join();
    EXPECT_EQ(code, 0);
    vh::SetMessageBoxHandler(previous);
    EXPECT_EQ(product_.Problem().points.Count(), 7);
    EXPECT_EQ(shown.size(), 1u);
}

// Every button has its picture, a tip in words (no bare number, no doubled ampersand) and a prompt.
TEST_F(Bravik1OnQt, EveryButtonShowsItsPictureWithItsTipAndPrompt) {
    ASSERT_TRUE(Start(""));
    QApplication::processEvents();
    int buttons = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QToolBar* bar : top->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                const QVariant command = action->property("vhCommand");
                if (!command.isValid()) continue;
                SCOPED_TRACE(command.toInt());
                ++buttons;
                EXPECT_FALSE(action->icon().pixmap(16, 16).isNull());
                EXPECT_FALSE(action->toolTip().isEmpty());
                EXPECT_NE(action->toolTip(), QString::number(command.toInt()));
                EXPECT_FALSE(action->toolTip().contains("&&")) << action->toolTip().toStdString();
                EXPECT_FALSE(action->statusTip().isEmpty());
            }
        }
    }
    int commands = 0;
    for (const vh::ToolBarResource* bar : vh::WindowBars(vh::framework::g_frameWindow)->toolBars)
        for (int c : bar->buttons) commands += c != 0;
    EXPECT_EQ(buttons, commands);
}

}  // namespace
