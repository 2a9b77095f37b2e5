// Every dialog Strova SOLVE can open, on the Qt backend on Qt's offscreen platform, each opened as the user
// opens it: by its menu command, from the convergence graph's menu, or by a button of the dialog it comes
// from. Each shows its controls with their texts, and Cancel (or the dialog's own closing button) closes
// it. With VH_DIALOG_PICTURES naming a folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"
#include "programs/strova2/strova2_traits.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/stress_convergence_file.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::test;

namespace {

int g_argc = 1;
char g_name[] = "strova2_qt_dialogs_tests";
char* g_argv[] = {g_name, nullptr};

vh::Window* MainWindow() {
    return vh::solvecore::g_solverWindows.main;
}
vh::Window* GraphWindow() {
    return vh::solvecore::g_solverWindows.graph;
}

TEST(Strova2DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder = testing::TempDir() + "s2qt_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // The column as a load step under its weight, solved here so that its graph and saved step are there
    // to be shown.
    std::ifstream in(VH_FIXTURES "/stress/contour/column.stv", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string inSitu = "     3     1 +9.8070e+000";
    ASSERT_NE(text.find(inSitu), std::string::npos);
    text.replace(text.find(inSitu), inSitu.size(), "     1     1 +9.8070e+000");
    std::string data = folder + "/column.stv";
    std::ofstream(data, std::ios::binary) << text;

    vh::StartUi();
    vh::InstallBackend(vh::MakeQtBackend(g_argc, g_argv));
    char* argv[] = {g_name, data.data(), nullptr};
    ASSERT_TRUE(strova2::CreateSolverWindows(2, argv));
    vh::PumpPendingMessages();
    ASSERT_TRUE(strova2::Strova2().Loaded());
    const unsigned long ends = vh::RunEndCount();
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, vh::stress::kPanelStart);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (vh::RunEndCount() == ends && std::chrono::steady_clock::now() < deadline) {
        vh::PumpPendingMessages();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(vh::RunEndCount(), ends);
    vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, vh::stress::kPanelGraph);
    QApplication::processEvents();
    ASSERT_NE(GraphWindow(), nullptr);

    // The panel's rows under their headings, also a row of the widest numbers an iteration writes: a
    // negative change and norms with three-digit exponents.
    vh::Dialog* panel = vh::solvecore::g_solverWindows.panel;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(vh::GetDlgItem(panel, 185), nullptr);
    vh::GetDlgItem(panel, 185)
        ->AddString(vh::stress::FormatStressIterationRows(
                        {12, 25, -1.2345e+12f, -1.2345e+12f, -1.2345e+12f, -1.2345e+12f})
                        .panel);
    QApplication::processEvents();
    ExpectColumnsLineUp(*panel, {186}, 185);

    std::vector<std::string> messages;
    int answer = 0;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler(
        [&](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            messages.push_back(text);
            return answer ? answer : vh::DefaultMessageBoxAnswer(style);
        });
    const std::string initialState = folder + "/column.lin";
    const std::vector<Case> cases = {
        Case("About")
            .By({WindowCommand(MainWindow, vh::solvecore::kFieldCmdAbout)})
            .Shows(101, "About Strova SOLVE")
            .Then({Inspect([](vh::Dialog& about) {
                      EXPECT_EQ(vh::GetDlgItemText(&about, 3086), "Strova SOLVE\nVersion 4.23");
                  })},
                  IDOK),
        Case("Start Time")
            .By({WindowCommand(MainWindow, vh::stress::kCmdStartTime)})
            .Shows(104, "Start Time"),
        Case("Open Initial Conditions")
            .By({WindowCommand(MainWindow, vh::stress::kCmdOpenInitialConditions)})
            .Shows(108, "Open Initial Conditions")
            .Choosing(1103, "Stress"),
        // Open... asks for a file of the kind chosen: the run's initial element states serve a start at
        // step 1.
        Case("Initial property file")
            .By({WindowCommand(MainWindow, vh::stress::kCmdOpenInitialConditions)})
            .Through(108, {Select(1103, 3), Click(658)})
            .File(initialState, "Open Initial Conditions"),
        Case("Graph Options").By({WindowCommand(GraphWindow, 125)}).Shows(102, "Graph Options"),
    };
    PlayCases(cases, messages, answer);
    vh::SetMessageBoxHandler(previous);

    vh::DestroyWindow(MainWindow());
    vh::ShutdownUi();
    std::filesystem::remove_all(folder);
}

}  // namespace
