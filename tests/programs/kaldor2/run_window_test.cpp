// Kaldor2's shell in the test process on the headless interface: buttons pressed while the run is seen
// going on, as a user presses them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/kaldor2/kaldor2_traits.h"
#include "solvecore/solver_shell.h"

namespace {

namespace fs = std::filesystem;

// Each test calls Open with its own problem file, so the windows are made there and not in SetUp;
// TearDown takes down what Open made.
class Kaldor2Run : public testing::Test {
  protected:
    void Open(const std::string& fixture) {
        folder_ = testing::TempDir() + "kaldor2_run_XXXXXX";
        // mkdtemp overwrites the X's in folder_ itself, so from here on folder_ names the new
        // directory.
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        // The environment is set before StartUi so that it is in place when the interface and the
        // shell start. A script inherited from the caller is removed, as the test itself presses
        // the buttons.
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
        data_ = folder_ + "/column.kld";
        fs::copy_file(std::string(VH_FIXTURES) + fixture, data_);
        vh::StartUi();
        std::string path = data_;
        char name[] = "kaldor2";
        char* argv[] = {name, path.data(), nullptr};
        ASSERT_TRUE(kaldor2::CreateSolverWindows(2, argv));
        vh::PumpPendingMessages();
        ASSERT_TRUE(kaldor2::Kaldor2().Loaded());
        // No user is there to answer a message box, so each is answered with OK at once. The
        // handler replaced here is kept for TearDown.
        previousBox_ = vh::SetMessageBoxHandler(
            [](vh::Window*, const std::string&, const std::string&, unsigned) { return IDOK; });
    }
    void TearDown() override {
        if (vh::solvecore::g_solverWindows.main) vh::DestroyWindow(vh::solvecore::g_solverWindows.main);
        // The run thread must have ended before the interface is shut down and the folder with its
        // result files is removed.
        vh::solvecore::JoinRunThread();
        vh::ShutdownUi();
        vh::SetMessageBoxHandler(previousBox_);
        fs::remove_all(folder_);
    }

    vh::Control* List() const { return vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, 185); }
    bool ListShows(const std::string& text) const {
        for (int i = 0; i < List()->Count(); ++i)
            if (List()->RowText(i).find(text) != std::string::npos) return true;
        return false;
    }
    // Sends what a click sends: the button's id in the low word and 0, a plain click, in the high
    // word.
    void Press(int button) {
        vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, static_cast<vh::WPARAM>(button));
    }
    // Serves the run until `done` holds or the run has ended.
    template <class Done>
    void ServeUntil(Done done, unsigned long endsBefore) {
        // The deadline keeps a hung run from blocking the tests for ever. Running into it is not
        // reported, so callers must check afterwards what ended the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && vh::RunEndCount() == endsBefore && std::chrono::steady_clock::now() < deadline) {
            // The test thread has to serve the message queue itself, or the panel would not take
            // in what the run posts to it.
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string folder_, data_;
    vh::MessageBoxHandler previousBox_;
};

// A steady state whose tolerance no iteration meets would iterate to its limit: Halt Iteration, pressed
// once the iterations are seen, ends them there, and the run writes the step's results and completes.
TEST_F(Kaldor2Run, HaltIterationEndsTheIterationsAndTheStepIsWritten) {
    Open("/kaldor2/endless_steady_column.kld");
    // Taken before Start, so that even a run that ends at once is seen as a change in the count.
    const unsigned long ends = vh::RunEndCount();
    Press(vh::thermal::kPanelStart);
    // Rows separate their columns by tabs, so this waits for the row of iteration 3 and does not
    // match 13 or 30.
    ServeUntil([&] { return ListShows("\t3\t"); }, ends);
    ASSERT_EQ(vh::RunEndCount(), ends) << "the run ended before Halt was pressed";
    EXPECT_TRUE(
        vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, vh::thermal::kPanelHalt)));
    Press(vh::thermal::kPanelHalt);
    EXPECT_FALSE(
        vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, vh::thermal::kPanelHalt)));
    // The condition never holds, so this waits for the end of the run or the deadline; the next
    // check tells the two apart.
    ServeUntil([] { return false; }, ends);
    ASSERT_GT(vh::RunEndCount(), ends);
    EXPECT_TRUE(ListShows("Halting iteration and writing files to complete time step..."));
    EXPECT_FALSE(ListShows("Not converged"));
    // 5000 is the iteration limit in the problem file, so a row with it would mean that the halt
    // came to nothing.
    EXPECT_FALSE(ListShows("\t5000\t"));
    EXPECT_EQ(List()->RowText(List()->Count() - 1), "Done.");
    EXPECT_EQ(vh::solvecore::LastRunFailed(), 0);
    for (const char* file : {"/column.t00", "/column.g00", "/column.r00", "/column.cnp"})
        EXPECT_TRUE(fs::exists(folder_ + file)) << file;
    EXPECT_FALSE(fs::exists(folder_ + "/column.lkp"));
}

}  // namespace
