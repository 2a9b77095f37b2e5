// The main window and its progress panel on Qt's offscreen platform: the panel fills the one window, a
// loaded problem shows its file and can be started from the panel's button; the run ends with "Done."
// in the panel's list, whose rows scroll into view.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/wendal2_traits.h"
#include "solvecore/solver_shell.h"

namespace {

int g_argc = 1;
char g_name[] = "wendal2_qt_tests";
char* g_argv[] = {g_name, nullptr};

template <typename T>
T* WidgetFor(const vh::Window* window) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("vhHandle").isValid() && w->property("vhHandle").toULongLong() == window->Handle())
            return qobject_cast<T*>(w);
    return nullptr;
}

TEST(Wendal2Window, PanelShowsTheProblemAndRunsIt) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string folder = testing::TempDir() + "w2qt_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const std::string data = folder + "/drainage.wnd";
    std::filesystem::copy_file(VH_EXAMPLES "/drainage.wnd", data);

    vh::StartUi();
    vh::InstallBackend(vh::MakeQtBackend(g_argc, g_argv));
    std::string dataArg = data;
    char* argv[] = {g_name, dataArg.data(), nullptr};
    ASSERT_TRUE(wendal2::CreateSolverWindows(2, argv));
    vh::PumpPendingMessages();  // the command line's file is loaded by a posted command

    vh::Dialog* panel = vh::solvecore::g_solverWindows.panel;
    ASSERT_NE(panel, nullptr);
    auto* name = WidgetFor<QLabel>(vh::GetDlgItem(panel, 158));
    auto* start = WidgetFor<QPushButton>(vh::GetDlgItem(panel, 189));
    auto* stop = WidgetFor<QPushButton>(vh::GetDlgItem(panel, 206));
    ASSERT_TRUE(name && start && stop);
    EXPECT_EQ(name->text().toStdString(), "drainage.wnd");
    // One window: the panel lies in the main window's client area and fills it.
    EXPECT_EQ(panel->Parent(), vh::solvecore::g_solverWindows.main);
    EXPECT_EQ(panel->WindowRect(), vh::solvecore::g_solverWindows.main->ClientRect());
    QWidget* frame = start->window();
    EXPECT_EQ(frame, WidgetFor<QWidget>(vh::solvecore::g_solverWindows.main));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());  // a fixed size around the panel
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));  // and nothing to maximise
    EXPECT_EQ(QApplication::topLevelWidgets().count(frame), 1);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());

    const unsigned long endsBefore = vh::RunEndCount();
    start->click();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (vh::RunEndCount() == endsBefore && std::chrono::steady_clock::now() < deadline) {
        vh::PumpPendingMessages();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(vh::RunEndCount(), endsBefore);
    vh::Control* list = vh::GetDlgItem(panel, 185);
    ASSERT_GT(list->Count(), 0);
    EXPECT_EQ(list->RowText(list->Count() - 1), "Done.");
    QApplication::processEvents();
    auto* rows = WidgetFor<QListWidget>(list);
    ASSERT_NE(rows, nullptr);
    const QRect last = rows->visualItemRect(rows->item(rows->count() - 1));
    EXPECT_TRUE(rows->viewport()->rect().contains(last.center()));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(folder + "/drainage.h10"));

    vh::DestroyWindow(vh::solvecore::g_solverWindows.main);
    vh::ShutdownUi();
    std::filesystem::remove_all(folder);
}

}  // namespace
