// Halt Iteration pressed in Strova2 while a Mohr-Coulomb step iterates: the step ends after the iteration
// in progress, its files are written, and the next step iterates as before. Strova2 runs in this process
// without a display; the button is pressed when the convergence file shows the step's third iteration,
// as a user watching the panel would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "programs/strova2/strova2_traits.h"
#include "solvecore/solver_shell.h"

namespace {

constexpr int kLimit = 400;

// A real in the data file's layout.
std::string Real(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.4e", value);
    std::string t = text;
    // Three digits of exponent.
    t.insert(t.size() - 2, "0");
    return t;
}

// A block of Elastic-Plastic ground (c 1, phi 20) of 6 x 4 four-node elements under its weight, a strip
// of its surface at the symmetry side pushed down at each of two steps: its plastic zone spreads, and with
// a tolerance never met a step uses its iterations unless halted.
std::string PunchedBlock() {
    constexpr int kWide = 6, kHigh = 4;
    std::string t =
        " FILEINFO\n STROVA 4.23\n TITLE\n Punched block\n Elastic-Plastic\n 16/12/26\n 10:00:00\n";
    t += " ANALYSIS\n     1     1 +9.8070e+000     1     0     0\n";
    t += " CONVERGE       0\n   " + std::to_string(kLimit) + " +1.0000e-009 +1.0000e+000\n";
    t += " TIME           2 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1\n";
    t += "     1 +1.0000e+000 +1.0000e+000     1\n     2 +1.0000e+000 +2.0000e+000     1\n";
    t += " MATERIAL       1\n     1     4     1     0     0     0 +2.0000e+001 +5.0000e-001 +0.0000e+000\n";
    t += " +1.0000e+004 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " +3.0000e-001 +2.0000e+001 +2.0000e+001 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n";
    const int columns = kWide + 1;
    t += " NODE " + std::to_string(columns * (kHigh + 1)) + "\n";
    char line[160];
    for (int row = 0, n = 1; row <= kHigh; ++row) {
        for (int i = 0; i < columns; ++i, ++n) {
            const bool side = i == 0 || i == kWide, base = row == kHigh, punched = row == 0 && i <= 1;
            const int code = (side ? 1000000 : 0) + (base || punched ? 1000 : 0);
            std::snprintf(line, sizeof line, "%6d %s %s +0.0000e+000 %s %07d\n", n, Real(i).c_str(),
                          Real(kHigh - row).c_str(), punched ? "-2.0000e-002" : "+0.0000e+000", code);
            t += line;
        }
    }
    t += " ELEMENT " + std::to_string(kWide * kHigh) + "\n";
    for (int row = 0, e = 1; row < kHigh; ++row) {
        for (int i = 0; i < kWide; ++i, ++e) {
            const int topLeft = row * columns + i + 1, bottomLeft = topLeft + columns;
            std::snprintf(
                line, sizeof line,
                "%6d %5d %5d %5d %5d     0     0     0     0     1     4 +1.0000e+000   0   0     0\n", e,
                bottomLeft, bottomLeft + 1, topLeft + 1, topLeft);
            t += line;
        }
    }
    t += " POLE           0\n WATERTABLE     0\n MATLCOLOR      1\n     1   191   255   128\n";
    return t;
}

// The iterations of each step in the convergence file at `path`.
std::vector<int> IterationsPerStep(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int> counts;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        int step = 0, iteration = 0;
        if (n < 11 || std::sscanf(line.c_str(), "%d %d", &step, &iteration) != 2) continue;
        if (iteration == 1) counts.push_back(0);
        if (!counts.empty()) ++counts.back();
    }
    return counts;
}

TEST(Strova2HaltIteration, AHaltedMohrCoulombStepEndsAfterTheIterationInProgressAndTheNextIterates) {
    std::string folder = testing::TempDir() + "s2halt_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("VARNHOLT_UI", "headless", 1);
    std::string data = folder + "/block.stv";
    std::ofstream(data, std::ios::binary) << PunchedBlock();
    const std::string script = folder + "/run.script";
    std::ofstream(script) << "click Start\nwait run-end\nquit\n";
    setenv("VARNHOLT_SCRIPT", script.c_str(), 1);

    // The user watches the iterations go by and presses Halt Iteration at the third of step 1.
    std::atomic<bool> pressed{false}, done{false};
    std::thread user([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done.load() && std::chrono::steady_clock::now() < until) {
            const std::vector<int> counts = IterationsPerStep(folder + "/block.cns");
            if (counts.size() == 1 && counts[0] >= 3) {
                vh::PostMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, vh::stress::kPanelHalt);
                pressed.store(true);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    char name[] = "strova2";
    char* argv[] = {name, data.data(), nullptr};
    testing::internal::CaptureStdout();
    const int code = strova2::RunStrova2(2, argv);
    const std::string out = testing::internal::GetCapturedStdout();
    done.store(true);
    user.join();
    unsetenv("VARNHOLT_SCRIPT");
    // A halted step counts as ended, not as one out of iterations; the next may run out of them (4).
    EXPECT_TRUE(code == 0 || code == 4) << out;
    EXPECT_EQ(out.find("step 1 used"), std::string::npos) << out;
    ASSERT_TRUE(pressed.load()) << out;

    const std::vector<int> counts = IterationsPerStep(folder + "/block.cns");
    ASSERT_EQ(counts.size(), 2u) << out;
    // Halted soon after it was pressed, where unhalted it would have used its iterations as step 2 does;
    // the next step iterates on towards its tolerance.
    EXPECT_GE(counts[0], 3);
    EXPECT_LT(counts[0], kLimit / 2);
    EXPECT_GE(counts[1], 12);
    EXPECT_NE(out.find("Halting iteration and writing files to complete time step..."), std::string::npos)
        << out;
    for (const char* file : {"block.d01", "block.s01", "block.d02"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + file)) << file;
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
