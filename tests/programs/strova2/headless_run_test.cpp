// Strova2 run as a batch step: a script opens a stress problem, presses Start (Stop), waits for the end of
// the run and quits; the exit code, the panel lines, the result files and the lock file are checked.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "testsupport/solver_batch.h"

namespace {

namespace fs = std::filesystem;

using vh::test::RunOutcome;

const std::string kFixtures = std::string(VH_FIXTURES);
const char kStartAndWait[] = "click Start\nwait run-end\nquit\n";

// A real in the data file's layout: a sign, four decimals and a three-digit exponent.
std::string Real(double value) {
    int exponent = 0;
    double mantissa = std::fabs(value);
    if (mantissa != 0) {
        exponent = static_cast<int>(std::floor(std::log10(mantissa)));
        mantissa /= std::pow(10.0, exponent);
        if (mantissa >= 9.99995) {
            mantissa /= 10;
            ++exponent;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%c%.4fe%c%03d", value < 0 ? '-' : '+', mantissa,
                  exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text;
}

// A confined column of `elements` four-node elements, one unit wide, under its weight (load/deformation,
// type 1, or in-situ, type 3), with `steps` saved steps of one unit of time each.
std::string Column(int type, int elements, int steps, bool placedFromTheTop = false) {
    std::string t =
        " FILEINFO\n STROVA 4.23\n TITLE\n Column under its own weight\n Elastic\n 16/12/26\n 10:00:00\n";
    t += " ANALYSIS\n     " + std::to_string(type) + "     1 +9.8070e+000     1     0     0\n";
    t += " CONVERGE       2\n    15 +5.0000e-001 +1.0000e+000\n";
    char line[160];
    std::snprintf(line, sizeof line,
                  " TIME %11d +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1\n",
                  steps);
    t += line;
    for (int s = 1; s <= steps; ++s) {
        std::snprintf(line, sizeof line, "%6d +1.0000e+000 %s     1\n", s, Real(s).c_str());
        t += line;
    }
    t += " MATERIAL       1\n     1     1     1     0     0     0 +2.0000e+001 +5.0000e-001 +0.0000e+000\n";
    t += " +1.0000e+004 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " +3.3333e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n";
    const int nodes = 2 * (elements + 1);
    std::snprintf(line, sizeof line, " NODE %9d\n", nodes);
    t += line;
    // Node pairs from the top down; every node slides on the walls, the base is held.
    for (int n = 1; n <= nodes; ++n) {
        const int row = (n - 1) / 2;
        std::snprintf(line, sizeof line, "%6d %s %s +0.0000e+000 +0.0000e+000 %s\n", n,
                      Real((n - 1) % 2).c_str(), Real(elements - row).c_str(),
                      row == elements ? "1001000" : "1000000");
        t += line;
    }
    std::snprintf(line, sizeof line, " ELEMENT %6d\n", elements);
    t += line;
    for (int e = 1; e <= elements; ++e) {
        const int top = 2 * e - 1;
        // Placed from the top: the bottom element is there from the start, the one above it at step 2, ...
        const int placed = placedFromTheTop && e < elements ? elements - e + 1 : 0;
        std::snprintf(line, sizeof line,
                      "%6d %5d %5d %5d %5d     0     0     0     0     1     4 +1.0000e+000   0   0 %5d\n", e,
                      top + 2, top + 3, top + 1, top, placed);
        t += line;
    }
    t += " POLE           0\n WATERTABLE     0\n MATLCOLOR      1\n     1   191   255   128\n";
    return t;
}

// Two result files hold the same rows within the precision they are printed with.
void ExpectSameRows(const std::string& a, const std::string& b) {
    std::ifstream ia(a, std::ios::binary), ib(b, std::ios::binary);
    std::string la, lb;
    int line = 0;
    while (std::getline(ia, la)) {
        ++line;
        ASSERT_TRUE(static_cast<bool>(std::getline(ib, lb))) << b << " ends at line " << line;
        std::istringstream ta(la), tb(lb);
        std::string wa, wb;
        while (ta >> wa) {
            ASSERT_TRUE(static_cast<bool>(tb >> wb)) << a << ":" << line;
            char* end = nullptr;
            const double va = std::strtod(wa.c_str(), &end);
            if (*end != '\0' || wa.find('/') != std::string::npos || wa.find(':') != std::string::npos) {
                if (line > 4) {
                    EXPECT_EQ(wa, wb) << a << ":" << line;
                }
                continue;
            }
            const double vb = std::strtod(wb.c_str(), nullptr);
            EXPECT_NEAR(va, vb, 2e-6 * std::fabs(va) + 1e-12) << a << ":" << line;
        }
    }
    EXPECT_FALSE(static_cast<bool>(std::getline(ib, lb))) << b << " is longer" << lb;
}

class Strova2Batch : public vh::test::SolverBatch {
  protected:
    RunOutcome Run(const std::string& dataFile, const std::string& script) {
        return RunSolver(VH_STROVA2, dataFile, script);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
        return folder_ + "/" + name;
    }
    // The lines that say `text` among other words (a message box's line, say).
    static int Mentions(const RunOutcome& run, const std::string& text) {
        int n = 0;
        for (const std::string& l : run.lines) n += l.find(text) != std::string::npos;
        return n;
    }
    static std::string StepName(const char* stem, char letter, int step) {
        char name[64];
        std::snprintf(name, sizeof name, "%s.%c%02d", stem, letter, step);
        return name;
    }
};

TEST_F(Strova2Batch, StartWritesEveryResultFileOfALoadAndAnInSituProblem) {
    struct Case {
        int type;
        const char* stem;
        int steps;
        std::vector<std::string> files;
    } const cases[] = {
        {1, "column", 3, {"column.cns", "column.lin"}},
        {3, "ground", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const RunOutcome run =
            Run(Write(std::string(c.stem) + ".stv", Column(c.type, 4, c.steps)), kStartAndWait);
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, "Solving..."), 1);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), "Done.");
        for (const std::string& file : c.files) EXPECT_TRUE(Exists(file)) << file;
        for (int step = 1; step <= c.steps; ++step)
            for (char letter : {'d', 's', 'e', 'u', 'l'})
                EXPECT_TRUE(Exists(StepName(c.stem, letter, step))) << letter << step;
        EXPECT_FALSE(Exists(std::string(c.stem) + ".lks"));
    }
    // The in-situ analysis solves once, with no iterations to record.
    EXPECT_FALSE(Exists("ground.cns"));
}

// No file may grow past the limit, which the first step's displacement file needs; the signal of the limit is
// ignored, so the write fails as on a full disk, and the run says so in its own words.
TEST_F(Strova2Batch, AFullDiskFailsTheRunWithTheDisksMessage) {
    const RunOutcome run = RunSolver(VH_STROVA2, Write("column.stv", Column(1, 200, 3)), kStartAndWait,
                                     "prlimit --fsize=4096 --");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "Cannot write to disk.")) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Done."), 0);
    EXPECT_FALSE(Exists("column.lks"));
}

TEST_F(Strova2Batch, StopEndsTheRunWithCompleteStepsNoLockAndAFailureCode) {
    const std::string data = Write("long.stv", Column(1, 2000, 60));
    const RunOutcome run = Run(data, "click Start\nclick Stop\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Program is stopped.");
    EXPECT_FALSE(Exists("long.lks"));
    EXPECT_FALSE(Exists("long.d60"));
    // Steps finished before the stop keep all their files, each complete; none is half written.
    for (int step = 1; step < 60; ++step) {
        const bool d = Exists(StepName("long", 'd', step));
        for (char letter : {'s', 'e', 'u', 'l'}) EXPECT_EQ(Exists(StepName("long", letter, step)), d) << step;
    }
    EXPECT_TRUE(NamesEndingWith(".tmp").empty());
}

// With no run and no convergence file there is no graph to show: Graph is greyed. During a run the
// graph's Options refuse an update every 0 iterations without holding the run up.
TEST_F(Strova2Batch, TheGraphNeedsAConvergenceFileAndItsOptionsRefuseAnUpdateEveryZero) {
    const std::string data = Write("idle.stv", Column(1, 4, 1));
    const RunOutcome idle = Run(data, "click Graph\nquit\n");
    EXPECT_EQ(Mentions(idle, "control 'Graph' is disabled"), 1) << testing::PrintToString(idle.lines);

    // During a long run: the refusal leaves the run going, and it stops when asked.
    const std::string long_ = Write("long.stv", Column(1, 2000, 60));
    const RunOutcome running = Run(
        long_,
        "click Start\nclick Graph\ncommand 125 Convergence\nclick 150\nset 183 0\nclick OK\nclick Cancel\n"
        "click Stop\nwait run-end\nquit\n");
    EXPECT_EQ(Mentions(running, "Data value must be an integer."), 1)
        << testing::PrintToString(running.lines);
    EXPECT_EQ(running.exitCode, 1) << testing::PrintToString(running.lines);
    ASSERT_FALSE(running.lines.empty());
    EXPECT_EQ(running.lines.back(), "Program is stopped.");
}

TEST_F(Strova2Batch, ABadFileShowsItsMessageAndTheBatchFails) {
    fs::create_directory(folder_ + "/folder.stv", ec_);
    std::string titleFirst = Column(1, 2, 1);
    titleFirst.erase(0, titleFirst.find(" TITLE"));
    std::string old = Column(1, 2, 1);
    old.replace(old.find("4.23"), 4, "3.90");
    std::string type2 = Column(1, 2, 1);
    type2.replace(type2.find(" ANALYSIS\n     1"), 16, " ANALYSIS\n     2");
    Write("title.stv", titleFirst);
    Write("old.stv", old);
    Write("type2.stv", type2);
    Write("empty.stv", "");
    struct Case {
        const char* name;
        const char* text;
    } const cases[] = {
        {"absent.stv", "File does not exist.\\n"},
        {"folder.stv", "Cannot open data (.stv) file specified.\\n"},
        {"empty.stv", "This input data file does not begin with a correct keyword"},
        {"title.stv", "Data file not compatible with current version."},
        {"old.stv", "Data file not compatible with current version."},
        {"type2.stv", "Invalid problem type specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome run = Run(folder_ + "/" + c.name, kStartAndWait);
        EXPECT_TRUE(Shows(run, std::string("message: Strova SOLVE: ") + c.text))
            << testing::PrintToString(run.lines);
        // Start is greyed without a problem: the script's press fails and nothing runs.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(Count(run, "Solving..."), 0);
    }
}

// The end of every run is told to the user's programs, as a CONTOUR program listens for it: a stopped
// run's and a failed one's too. Closing the program while a run goes on is refused.
TEST_F(Strova2Batch, EveryRunEndIsToldToOtherProgramsAndClosingDuringARunIsRefused) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<vh::IpcMessage> received;
    vh::MessageEndpoint contour;
    ASSERT_TRUE(contour.Open("strova3", vh::MakeSessionId(), [&](const vh::IpcMessage& m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m);
        arrived.notify_all();
    }));
    auto wait = [&](std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(5), [&] { return received.size() >= count; });
    };
    const std::string column = Write("column.stv", Column(1, 4, 2));
    EXPECT_EQ(Run(column, kStartAndWait).exitCode, 0);
    ASSERT_TRUE(wait(1));
    const std::string data = Write("long.stv", Column(1, 2000, 60));
    EXPECT_EQ(Run(data, "click Start\nclick Stop\nwait run-end\nquit\n").exitCode, 1);
    ASSERT_TRUE(wait(2));
    // A run whose elements carry no weight has nothing to solve for: it fails at its first iteration.
    std::string weightless = Column(1, 4, 2);
    weightless.replace(weightless.find("+2.0000e+001"), 12, "+0.0000e+000");
    const RunOutcome failed = Run(Write("weightless.stv", weightless), kStartAndWait);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(Shows(failed, "Neither force nor displacement has been applied in this analysis!"))
        << testing::PrintToString(failed.lines);
    ASSERT_TRUE(wait(3));
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const vh::IpcMessage& m : received) {
            EXPECT_EQ(m.name, "Strova SOLVE-CONTOUR Problem Refresh Message");
            EXPECT_EQ(static_cast<vh::SessionId>(m.wParam), m.sender);
        }
    }

    const RunOutcome run = Run(data, "click Start\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, "Solution in progress.  Press Stop and then try closing Windows."))
        << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("long.lks"));
}

TEST_F(Strova2Batch, ASecondRunIsRefusedWhileAnotherHoldsTheLockAndAnEndedOnesLockIsTakenOver) {
    const std::string column = Write("column.stv", Column(1, 4, 1));
    vh::RunLock other;
    ASSERT_EQ(other.Take(folder_ + "/column.lks"), vh::RunLockResult::Created);
    const RunOutcome run = Run(column, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "This problem is being analyzed by another Strova SOLVE."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_TRUE(Exists("column.lks"));
    EXPECT_FALSE(Exists("column.d01"));
    EXPECT_EQ(run.lines.back(), "Program is stopped.");

    // The lock file of a program that has ended, empty as every run leaves it, is taken over.
    other.Release();
    std::ofstream(folder_ + "/column.lks").close();
    const RunOutcome after = Run(column, kStartAndWait);
    EXPECT_EQ(after.exitCode, 0) << testing::PrintToString(after.lines);
    EXPECT_FALSE(Exists("column.lks"));
    EXPECT_TRUE(Exists("column.d01"));
}

// The second argument names the partner of a coupled run: its error stops the run, while the same notices
// from any other program are not heard.
TEST_F(Strova2Batch, OnlyThePartnerNamedOnTheCommandLineIsHeard) {
    const std::string data = Write("long.stv", Column(1, 3000, 100));
    const vh::SessionId partner = vh::MakeSessionId(), stranger = vh::MakeSessionId();
    const std::string script = folder_ + "/partner.script";
    std::ofstream(script) << kStartAndWait;
    RunOutcome run;
    std::thread program([&] {
        run = RunCommand("VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + script + "' '" + std::string(VH_STROVA2) +
                         "' '" + data + "' " + vh::SessionIdText(partner));
    });
    vh::SessionId solver = 0;
    for (int i = 0; i < 1000 && (solver == 0 || !Exists("long.lks")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const auto& entry : fs::directory_iterator(folder_ + "/runtime/varnholt", ec_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("strova2-", 0) == 0 && name.size() > 13)
                solver = vh::ParseSessionId(name.substr(8, name.size() - 13));
        }
    }
    EXPECT_NE(solver, 0u);
    auto notice = [&](vh::SessionId from, int code) {
        vh::IpcMessage message;
        message.name = "STROVA_WENDAL coupling";
        message.wParam = code;
        EXPECT_TRUE(vh::SendIpcMessage(solver, from, message));
    };
    notice(stranger, 894);
    notice(stranger, 890);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    notice(partner, 890);
    program.join();

    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, "The Consolidation analysis has been stopped by an error in Wendal SOLVE."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    EXPECT_FALSE(Shows(run, "Strova cannot open Wendal data file"));
    EXPECT_FALSE(Exists("long.lks"));
}

// Stopped after step 2 and started again at step 3 from the files of step 2, which Start Time finds, the
// run gives the steps the uninterrupted run gave.
TEST_F(Strova2Batch, ARestartFromTheSavedStepBeforeGivesTheUninterruptedRunsSteps) {
    const std::string data = Write("column.stv", Column(1, 4, 4, true));
    ASSERT_EQ(Run(data, kStartAndWait).exitCode, 0);
    fs::create_directory(folder_ + "/whole");
    for (int step = 3; step <= 4; ++step)
        for (char letter : {'d', 's', 'e', 'u', 'l'})
            fs::copy_file(folder_ + "/" + StepName("column", letter, step),
                          folder_ + "/whole/" + StepName("column", letter, step));

    const RunOutcome run = Run(data, "command 124\nselect 202 2\nclick OK\n" + std::string(kStartAndWait));
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    bool earlier = false;
    for (const std::string& l : run.lines) earlier = earlier || l.rfind("    2\t", 0) == 0;
    EXPECT_FALSE(earlier);
    for (int step = 3; step <= 4; ++step)
        for (char letter : {'d', 's', 'e', 'u', 'l'})
            ExpectSameRows(folder_ + "/" + StepName("column", letter, step),
                           folder_ + "/whole/" + StepName("column", letter, step));
}

// Start Time lists each step's saved stress file, and the previous step's results become the initial
// files; DEFINE changing the time table since is caught at Start, naming the step the saved results
// still allow. An in-situ problem has no steps to choose nor initial files.
TEST_F(Strova2Batch, StartTimeFindsThePreviousStepAndStartChecksTheTimeSequence) {
    const std::string data = Write("column.stv", Column(1, 4, 4));
    ASSERT_EQ(Run(data, kStartAndWait).exitCode, 0);
    std::string changed = Column(1, 4, 4);
    changed.replace(changed.find("     3 +1.0000e+000 +3.0000e+000"), 32, "     3 +1.0000e+000 +3.5000e+000");
    Write("column.stv", changed);
    const RunOutcome run = Run(data, "command 124\nselect 202 3\nclick OK\n" + std::string(kStartAndWait));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run,
                      "Choose Set Start Time and start from Time Step 1 or re-start the analysis at Time "
                      "Step 3."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_TRUE(Exists("column.d04"));

    const std::string ground = Write("ground.stv", Column(3, 4, 1));
    const RunOutcome inSitu = Run(ground, "command 124\ncommand 106\nquit\n");
    EXPECT_EQ(Count(inSitu, "command 124: disabled"), 1) << testing::PrintToString(inSitu.lines);
    EXPECT_EQ(Count(inSitu, "command 106: disabled"), 1);
}

// A circular tunnel of radius 1 in a quarter ring to radius 20 (E 1e5, nu 0.25, weightless), its outer
// boundary under an all-round stress of 1000 through a boundary function constant in time: 8-node
// elements in 8 sectors round and 24 rings graded outwards, the hole six-node triangles about the centre,
// excavated at `excavatedAt` (0: it stays filled). Node 1 is the wall on the x axis.
std::string Tunnel(int steps, int excavatedAt) {
    constexpr int kAround = 8, kRings = 24;
    constexpr double kA = 1, kR = 20;
    std::vector<std::pair<double, double>> nodes;
    const auto node = [&](double r, int k) {
        const double angle = std::numbers::pi / 2 * k / (2 * kAround);
        // The axes exactly: the rollers are placed by them.
        const double x = k == 2 * kAround ? 0 : r * std::cos(angle), y = k == 0 ? 0 : r * std::sin(angle);
        nodes.emplace_back(x, y);
        return static_cast<int>(nodes.size());
    };
    const double ratio = std::pow(kR / kA, 1.0 / kRings);
    std::vector<std::vector<int>> ring(kRings + 1), middle(kRings);
    for (int j = 0; j <= kRings; ++j) {
        const double r = kA * std::pow(ratio, j);
        for (int k = 0; k <= 2 * kAround; ++k) ring[j].push_back(node(r, k));
        if (j < kRings)
            for (int k = 0; k <= kAround; ++k) middle[j].push_back(node((r + r * ratio) / 2, 2 * k));
    }
    std::vector<std::array<int, 9>> elements;  // eight slots, corners first, and the integration order
    for (int j = 0; j < kRings; ++j)
        for (int k = 0; k < kAround; ++k)
            elements.push_back({ring[j][2 * k], ring[j + 1][2 * k], ring[j + 1][2 * k + 2],
                                ring[j][2 * k + 2], middle[j][k], ring[j + 1][2 * k + 1], middle[j][k + 1],
                                ring[j][2 * k + 1], 9});
    const int centre = node(0, 0);
    std::vector<int> spokes;
    for (int k = 0; k <= kAround; ++k) spokes.push_back(node(kA / 2, 2 * k));
    for (int k = 0; k < kAround; ++k)
        elements.push_back({centre, ring[0][2 * k], ring[0][2 * k + 2], 0, spokes[k], ring[0][2 * k + 1],
                            spokes[k + 1], 0, 3});

    std::string t =
        " FILEINFO\n STROVA 4.23\n TITLE\n Circular tunnel\n All-round stress\n 16/12/26\n 10:00:00\n";
    t += " ANALYSIS\n     1     1 +9.8070e+000     1     0     0\n";
    t += " CONVERGE       0\n   100 +1.0000e-003 +1.0000e+000\n";
    char line[200];
    std::snprintf(line, sizeof line,
                  " TIME %11d +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000 %5d     1     1\n", steps,
                  steps);
    t += line;
    for (int s = 1; s <= steps; ++s) {
        std::snprintf(line, sizeof line, "%6d +1.0000e+000 %s     1\n", s, Real(s).c_str());
        t += line;
    }
    t += " MATERIAL       1\n     1     1     1     0     0     0 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " +1.0000e+005 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " +2.5000e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      1\n";
    t += "     1     2     9 +0.0000e+000 +1.5000e+000     0\n Ground stress\n";
    t += " +0.0000e+000 +1.0000e+003\n +1.0000e+001 +1.0000e+003\n";
    std::snprintf(line, sizeof line, " NODE %9zu\n", nodes.size());
    t += line;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const auto [x, y] = nodes[n];
        std::snprintf(line, sizeof line, "%6zu %s %s +0.0000e+000 +0.0000e+000 %c00%c000\n", n + 1,
                      Real(x).c_str(), Real(y).c_str(), x == 0 ? '1' : '0', y == 0 ? '1' : '0');
        t += line;
    }
    std::snprintf(line, sizeof line, " ELEMENT %6zu\n", elements.size());
    t += line;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const std::array<int, 9>& n = elements[e];
        const bool hole = e >= static_cast<std::size_t>(kRings * kAround);
        std::snprintf(line, sizeof line,
                      "%6zu %5d %5d %5d %5d %5d %5d %5d %5d     1 %5d +1.0000e+000   0   0 %5d\n", e + 1,
                      n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], hole ? -excavatedAt : 0);
        t += line;
    }
    t += " POLE           0\n WATERTABLE     0\n";
    std::snprintf(line, sizeof line, " PRESSUREBOUNDARY %5d\n", kAround);
    t += line;
    for (int k = 0; k < kAround; ++k) {
        std::snprintf(line, sizeof line, "%6d %5d %5d     0     1 +1.0000e+003     1 +0.0000e+000     0\n",
                      ring[kRings][2 * k + 2], ring[kRings][2 * k], (kRings - 1) * kAround + k + 1);
        t += line;
    }
    t += " STRUCTURAL     0\n MATLCOLOR      1\n     1   191   255   128\n";
    return t;
}

// The x displacement of node 1 in a displacement file: the rows follow the first rule of '='.
double WallX(const std::string& path) {
    std::ifstream in(path);
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (!rows) {
            rows = line.rfind("=", 0) == 0;
            continue;
        }
        int node = 0;
        double x = 0;
        if (std::sscanf(line.c_str(), "%d %lf", &node, &x) == 2 && node == 1) return x;
    }
    ADD_FAILURE() << path << " has no row of node 1";
    return 0;
}

// The tunnel in two problems: A with the hole filled, solved for its one step; B, the hole excavated at
// step 2, set to start there and given A's step-1 files in Open Initial Conditions. The wall moves in by
// p (1 + nu) a / E less the ring's thickness, as the closed form of the thick ring says and as the run
// entry moves it. The excavation takes away the stresses of the hole: without A's stress file B does not
// start.
TEST_F(Strova2Batch, TheTunnelExcavatedFromTheFilledProblemsFilesMovesItsWallAsTheThickRing) {
    const std::string filled = Write("filled.stv", Tunnel(1, 0));
    const std::string excavated = Write("excavated.stv", Tunnel(2, 2));
    const std::string bare = Write("bare.stv", Tunnel(2, 2));
    const RunOutcome a = Run(filled, kStartAndWait);
    ASSERT_EQ(a.exitCode, 0) << testing::PrintToString(a.lines);
    const auto startingFromTheFilled = [&](bool withStresses) {
        std::string script = "command 124\nselect 202 1\nclick OK\ncommand 106\n";
        const std::string kinds = "dselu";
        for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
            if (!withStresses && kinds[kind] == 's') continue;
            script += "select 1103 " + std::to_string(kind) + "\nclick 658\nfile " + folder_ + "/filled." +
                      kinds[kind] + "01\n";
        }
        return script + "click OK\n" + kStartAndWait;
    };
    const RunOutcome b = Run(excavated, startingFromTheFilled(true));
    ASSERT_EQ(b.exitCode, 0) << testing::PrintToString(b.lines);
    EXPECT_FALSE(Exists("excavated.d01"));
    const double inward = WallX(folder_ + "/filled.d01") - WallX(folder_ + "/excavated.d02");
    EXPECT_NEAR(inward, 1.2547e-2, 0.01 * 1.2547e-2);

    const RunOutcome without = Run(bare, startingFromTheFilled(false));
    EXPECT_NE(without.exitCode, 0);
    EXPECT_TRUE(Shows(without,
                      "message: Strova SOLVE: You are doing an excavation analysis.\\nPlease specify an "
                      "initial stress file."))
        << testing::PrintToString(without.lines);
    EXPECT_EQ(Count(without, "Solving..."), 0) << testing::PrintToString(without.lines);
    EXPECT_FALSE(Exists("bare.d02"));
}

}  // namespace
