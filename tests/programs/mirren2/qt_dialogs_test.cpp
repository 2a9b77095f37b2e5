// Every dialog Mirren SOLVE can open, on the Qt backend on Qt's offscreen platform, each opened as the user
// opens it: by its menu command, by a button of the dialog it comes from, or by the load of the command
// line's problem, which asks for the seepage problem that carries it. Each shows its controls with their
// texts, and Cancel (or the dialog's own closing button) closes it. With VH_DIALOG_PICTURES naming a
// folder, each dialog is pictured there as it showed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"
#include "programs/mirren2/mirren2_traits.h"
#include "solvecore/solver_shell.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"

using namespace vh::test;

namespace {

int g_argc = 1;
char g_name[] = "mirren2_qt_dialogs_tests";
char* g_argv[] = {g_name, nullptr};

vh::Window* MainWindow() {
    return vh::solvecore::g_solverWindows.main;
}

TEST(Mirren2DialogsOnQt, EachDialogOpensAsTheUserOpensItWithItsControlsAndCancelClosesIt) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder = testing::TempDir() + "m2qt_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // The plume made on the dam's mesh and, beside it under another name, a seepage problem of that mesh.
    std::string data = folder + "/dam-plume.mrn";
    std::filesystem::copy_file(VH_FIXTURES "/transport/dam-plume.mrn", data);
    const std::string seepage = folder + "/flow.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/transport/plume-flow.wnd", seepage);
    // Another problem's initial concentrations, which a run at step 1 may start from.
    const std::string initial = folder + "/plume.cin";
    std::filesystem::copy_file(VH_FIXTURES "/transport/contour/plume.cin", initial);

    vh::StartUi();
    vh::InstallBackend(vh::MakeQtBackend(g_argc, g_argv));
    char* argv[] = {g_name, data.data(), nullptr};
    ASSERT_TRUE(mirren2::CreateSolverWindows(2, argv));

    std::vector<std::string> messages;
    int answer = 0;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler(
        [&](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            messages.push_back(text);
            return answer ? answer : vh::DefaultMessageBoxAnswer(style);
        });
    namespace tr = vh::transport;
    PlayCases({Case("Seepage problem of the command line's").File(seepage, "Open Wendal Data File...")},
              messages, answer);
    ASSERT_TRUE(mirren2::Mirren2().Loaded());
    EXPECT_EQ(mirren2::Mirren2().Initial().seepageDataPath, seepage);
    const std::vector<Case> cases = {
        Case("About")
            .By({WindowCommand(MainWindow, tr::kCmdAbout)})
            .Shows(101, "About Mirren SOLVE")
            .Then({Inspect([](vh::Dialog& about) {
                      EXPECT_EQ(vh::GetDlgItemText(&about, 3086), "Mirren SOLVE\nVersion 4.23");
                  })},
                  IDOK),
        Case("Set Start Time")
            .By({WindowCommand(MainWindow, tr::kCmdStartTime)})
            .Shows(104, "Set Start Time...")
            .Then({Inspect([](vh::Dialog& start) {
                      vh::Control* steps = vh::GetDlgItem(&start, 104);
                      ASSERT_NE(steps, nullptr);
                      EXPECT_EQ(steps->Count(), 2);
                  })},
                  IDCANCEL),
        Case("Open Initial Conditions")
            .By({WindowCommand(MainWindow, tr::kCmdOpenInitialConditions)})
            .Shows(108, "File Open Initial Conditions... ")
            .Choosing(1103, "Concentration"),
        // Open... asks for a concentration file, with "Use Sum Mass".
        Case("Initial concentration file")
            .By({WindowCommand(MainWindow, tr::kCmdOpenInitialConditions)})
            .Through(108, {Click(658)})
            .File(initial, "Open Initial Conditions"),
    };
    PlayCases(cases, messages, answer);
    vh::SetMessageBoxHandler(previous);

    vh::DestroyWindow(MainWindow());
    vh::ShutdownUi();
    std::filesystem::remove_all(folder);
}

}  // namespace
