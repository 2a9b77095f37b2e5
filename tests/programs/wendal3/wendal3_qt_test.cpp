// Wendal CONTOUR on the Qt backend, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/frame_commands.h"
#include "framework/app/view_mouse.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/dialog.h"
#include "tests/programs/wendal3/wendal3_session.h"

using namespace vh::framework;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal3_qt_tests";
char* g_argv[] = {g_name, nullptr};

class Wendal3OnQt : public Wendal3Session {};

// With VH_DIALOG_PICTURES naming a folder, the dialog as it opened, for looking at.
void Picture(vh::Dialog* dialog, const std::string& name) {
    const char* folder = std::getenv("VH_DIALOG_PICTURES");
    if (!folder || !dialog) return;
    QWidget* widget = nullptr;
    for (QWidget* candidate : QApplication::allWidgets())
        if (candidate->property("vhHandle").toULongLong() == dialog->Handle()) widget = candidate;
    if (!widget) return;
    widget->grab().toImage().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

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

// The dialogs Wendal CONTOUR opens so far, each by its menu command: the dialog shows with its caption
// and Cancel closes it.
TEST_F(Wendal3OnQt, EachDialogOpensByItsCommandAndCancelClosesIt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    ASSERT_TRUE(StartProgram(Program(), ""));
    running_ = true;
    // A mesh to print, two materials to choose from and vectors to scale.
    vh::contourcore::ResultProblem& problem = vh::contourcore::g_resultProblem;
    problem.nodes = {vh::contourcore::ResultNode{1, 0, 0}, vh::contourcore::ResultNode{2, 5, 5}};
    problem.materials.assign(2, vh::contourcore::ResultMaterial{});
    for (int m = 0; m < 2; ++m) {
        problem.materials[m].number = static_cast<std::uint8_t>(m + 1);
        problem.materials[m].model = 1;
    }
    vh::contourcore::g_resultSettings.vectors.maxMagnitude = 2.5e-3f;
    vh::contourcore::g_resultSettings.vectors.largestX = 1;
    struct Case {
        int command;
        int dialog;
        const char* caption;
    };
    const Case cases[] = {
        {132, 3083, "Zoom"},         {133, 3058, "Grid"},        {111, 3051, "About Wendal CONTOUR"},
        {200, 1000, "Print"},        {131, 2043, "Preferences"}, {136, 2037, "Element Regions"},
        {153, 2041, "Draw Vectors"},
    };
    for (const Case& c : cases) {
        std::string seen;
        QElapsedTimer clock;
        clock.start();
        QObject context;
        std::function<void()> poll = [&] {
            vh::Dialog* dialog = vh::TopmostDialog();
            if (dialog && dialog->TemplateId() == c.dialog) {
                seen = dialog->Text();
                Picture(dialog, c.caption);
                vh::EndDialog(dialog, IDCANCEL);
                return;
            }
            if (clock.elapsed() < 5000) QTimer::singleShot(10, &context, poll);
        };
        QTimer::singleShot(0, &context, poll);
        RouteFrameCommand(c.command);
        EXPECT_EQ(seen, c.caption) << c.command;
        EXPECT_EQ(vh::TopmostDialog(), nullptr) << c.command;
    }
}

}  // namespace
