// The main window and its progress panel on Qt's offscreen platform, during a run that has reported a
// surface's factors: every text of the panel fits its field. VARNHOLT_TEST_PICTURES names a folder that
// gets the picture of the window, to be looked at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/bravik2/bravik2_traits.h"
#include "solvecore/progress_board.h"
#include "solvecore/solver_shell.h"

namespace {

using vh::slope::BoardProgress;

// QApplication takes argc by reference and needs argc and argv to stay valid for its whole life,
// so these have static storage, and the array ends in the usual null.
int g_argc = 1;
char g_name[] = "bravik2_qt_tests";
char* g_argv[] = {g_name, nullptr};

// Set on the run's thread after its last progress value, so a test that reads true also sees the
// values written before it.
std::atomic<bool> g_reported{false};

// Takes the place of the analysis so that the panel can be inspected in mid-run: it writes one
// fixed set of values, then idles until Stop clears the active flag.
vh::slope::SlopeRunEnd ReportThenWaitForStop(const vh::slope::SlopeRunRequest&,
                                             const std::atomic<bool>& active, BoardProgress& progress,
                                             vh::slope::SlopeMessageSink&) {
    progress.SetCounter(BoardProgress::kCaption, BoardProgress::kSlipSurfaces);
    progress.SetCounter(BoardProgress::kTotal, 1331);
    progress.SetCounter(BoardProgress::kNumber, 1217);
    // The values cover the forms a factor field can take: an ordinary number, 0 for a method
    // without such a factor, and 999, which the panel shows as "No solution".
    progress.SetMethodValue(BoardProgress::kOrdinaryMoment, 1.284f);
    progress.SetMethodValue(BoardProgress::kOrdinaryForce, 0);
    progress.SetMethodValue(BoardProgress::kBishopMoment, 1.402f);
    progress.SetMethodValue(BoardProgress::kBishopForce, 0);
    progress.SetMethodValue(BoardProgress::kJanbuMoment, 0);
    progress.SetMethodValue(BoardProgress::kJanbuForce, 999.0f);
    progress.SetMethodValue(BoardProgress::kMethodMoment, 1.396f);
    progress.SetMethodValue(BoardProgress::kMethodForce, 1.391f);
    g_reported.store(true);
    while (active.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return vh::slope::SlopeRunEnd::Failed;
}

// Goes from a window of the interface to its Qt widget by comparing the handle kept in the
// "vhHandle" property. The first match decides: the result is null if that widget is not a T, or
// if none matches.
template <typename T>
T* WidgetFor(const vh::Window* window) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("vhHandle").isValid() && w->property("vhHandle").toULongLong() == window->Handle())
            return qobject_cast<T*>(w);
    return nullptr;
}

// Serves both queues for twenty rounds, at least 100 ms in all, so that work which one queue posts
// to the other is done in a later round, before any width is measured.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        vh::PumpPendingMessages();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(Bravik2Window, ThePanelOfARunShowsEveryTextInFull) {
    // Qt reads this when the application object is constructed, so it must come before the backend
    // is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string folder = testing::TempDir() + "b2qt_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // A problem of the first Corps of Engineers method, whose row has the longest name.
    std::ifstream in(std::string(VH_FIXTURES) + "/slope/base.brv");
    std::stringstream text;
    text << in.rdbuf();
    std::string problem = text.str();
    // A missing heading is caught here too: the inner find then gives npos, and a search from npos
    // finds nothing. Otherwise the first '1' after the heading's line is the one changed to 5.
    const std::size_t analysis = problem.find('\n', problem.find("ANALYSIS"));
    ASSERT_NE(analysis, std::string::npos);
    problem[problem.find('1', analysis)] = '5';
    const std::string data = folder + "/corps.brv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // windows are created with it.
    std::ofstream(data) << problem;

    vh::StartUi();
    vh::InstallBackend(vh::MakeQtBackend(g_argc, g_argv));
    std::string dataArg = data;
    char* argv[] = {g_name, dataArg.data(), nullptr};
    ASSERT_TRUE(bravik2::CreateSolverWindows(2, argv));
    vh::PumpPendingMessages();
    bravik2::Bravik2().SetAnalysis(ReportThenWaitForStop);
    vh::Dialog* panel = vh::solvecore::g_solverWindows.panel;
    ASSERT_NE(panel, nullptr);

    // Taken before Start, so that a higher count later can only mean that a run has ended since.
    const unsigned long before = vh::RunEndCount();
    g_reported.store(false);
    vh::SendMessage(panel, WM_COMMAND, vh::slope::kPanelStart);
    // One limit of 30 seconds for both waits, the one for the report and the one after Stop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!g_reported.load() && std::chrono::steady_clock::now() < deadline) vh::PumpPendingMessages();
    ASSERT_TRUE(g_reported.load());
    bravik2::Bravik2().ShowProgress(*panel, vh::solvecore::RunProgress());
    Settle();

    EXPECT_EQ(vh::GetDlgItemText(panel, 216), "C. of Eng #1:");
    EXPECT_EQ(vh::GetDlgItemText(panel, 225), "No solution");
    QWidget* frame = WidgetFor<QWidget>(vh::solvecore::g_solverWindows.main);
    ASSERT_NE(frame, nullptr);
    // Compares the width each text asks for with the width it was given, through all descendants
    // of the frame. The checks are not fatal, so one pass names every text that is cut off. An '&'
    // in a label would be a shortcut mark shown as text.
    const auto everyTextInFull = [&] {
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
            EXPECT_FALSE(label->text().contains('&')) << label->text().toStdString();
        }
        for (QPushButton* button : frame->findChildren<QPushButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    };
    everyTextInFull();
    if (const char* pictures = std::getenv("VARNHOLT_TEST_PICTURES"))
        frame->window()->grab().save(QString::fromLocal8Bit(pictures) + "/bravik2-panel-running.png");

    // The probabilistic trials: the counter's longest caption, and the heading of the means.
    BoardProgress trials(vh::solvecore::RunProgress());
    trials.SetCounter(BoardProgress::kCaption, BoardProgress::kMonteCarloTrials);
    trials.ShowingTrialMeans();
    bravik2::Bravik2().ShowProgress(*panel, vh::solvecore::RunProgress());
    Settle();
    EXPECT_EQ(vh::GetDlgItemText(panel, 228), "Monte Carlo Trial #:");
    EXPECT_EQ(vh::GetDlgItemText(panel, 202), "Mean Factor of Safety");
    everyTextInFull();

    vh::SendMessage(panel, WM_COMMAND, vh::slope::kPanelStop);
    while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
        vh::PumpPendingMessages();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(vh::RunEndCount(), before);
    // The traits object outlives this test, so the real analysis is put back for whatever runs
    // next in the process.
    bravik2::Bravik2().SetAnalysis(vh::slope::AnalyseSlope);
    vh::DestroyWindow(vh::solvecore::g_solverWindows.main);
    vh::ShutdownUi();
    // Removed last, since the problem file and the runtime directory of the session are in it.
    std::filesystem::remove_all(folder);
}

}  // namespace
