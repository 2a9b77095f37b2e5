// Wendal CONTOUR on the Qt backend, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/app/view_mouse.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "tests/programs/wendal3/wendal3_session.h"

using namespace vh::framework;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal3_qt_tests";
char* g_argv[] = {g_name, nullptr};

class Wendal3OnQt : public Wendal3Session {};

TEST_F(Wendal3OnQt, TheFrameShowsItsBarsPanesAndAnEmptyViewAndEndsWhenClosed) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartProgram(Program(), ""));
    running_ = true;
    EXPECT_STREQ(vh::ActiveBackend().Name(), "qt");

    ASSERT_NE(g_frameWindow, nullptr);
    EXPECT_EQ(g_frameWindow->Text(), "Wendal CONTOUR - (untitled)");
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 5u);
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneMessage), "For Help, press F1");
    EXPECT_EQ(vh::StatusPaneText(g_frameWindow, kPaneAnalysis), "Step: (none)");
    ASSERT_GT(g_viewWindow->ClientRect().Width(), 0);

    // The window shows and paints in the program's own loop; a close from outside ends it.
    vh::Window* frame = g_frameWindow;
    std::thread closer([frame] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        vh::PostMessage(frame, WM_CLOSE);
    });
    const int code = RunMessageLoop();
    closer.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_frameWindow, nullptr);
}

}  // namespace
