// Wendal DEFINE on the Qt backend, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "definecore/app/view_mouse.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "tests/programs/wendal1/wendal1_session.h"

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal1_qt_tests";
char* g_argv[] = {g_name, nullptr};

class PaintCountingTraits : public SeepageDefineShellTraits {
  public:
    void DrawProblem(vh::DeviceContext&, const vh::Rect&, int viewFlag) override {
        ++paints;
        lastFlag = viewFlag;
    }
    int paints = 0;
    int lastFlag = -1;
};

class Wendal1OnQt : public Wendal1Session {};

TEST_F(Wendal1OnQt, TheFrameShowsItsBarsAndViewAndPaintsThePage) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    PaintCountingTraits traits;
    DefineProgram program = Program();
    program.traits = &traits;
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
    std::thread closer([frame] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        vh::PostMessage(frame, WM_CLOSE);
    });
    const int code = RunDefineMessageLoop();
    closer.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_frameWindow, nullptr);
    EXPECT_GT(traits.paints, 0);
    EXPECT_EQ(traits.lastFlag, 1);
}

}  // namespace
