// Wendal2 run as a batch step: a script opens a problem, presses Start (and Stop), waits for the end of
// the run and quits; the exit code, the panel lines on standard output, the result files, the lock file
// and the refresh message to other programs are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "testsupport/solver_batch.h"

namespace {

namespace fs = std::filesystem;

using vh::test::RunOutcome;

class Wendal2Batch : public vh::test::SolverBatch {
  protected:
    RunOutcome Run(const std::string& dataFile, const std::string& script, const std::string& wrapper = "") {
        return RunSolver(VH_WENDAL2, dataFile, script, wrapper);
    }
};

const char kStartAndWait[] = "click 189\nwait run-end\nquit\n";
// The same with the button named as the user reads it.
const char kStartByNameAndWait[] = "click Start\nwait run-end\nquit\n";

TEST_F(Wendal2Batch, SolvesTheDamAndTellsOtherProgramsOfTheNewResults) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    // A program of the same user that listens, as a CONTOUR program does.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<vh::IpcMessage> received;
    vh::MessageEndpoint contour;
    ASSERT_TRUE(contour.Open("wendal3", vh::MakeSessionId(), [&](const vh::IpcMessage& m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m);
        arrived.notify_all();
    }));

    const RunOutcome run = Run(dam, kStartAndWait);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(Count(run, "Solving..."), 1);
    EXPECT_EQ(run.lines.back(), "Done.");
    // Iteration lines "step<TAB>iteration<TAB>norm", and seepage-face nodes fixed on the way.
    const std::regex iteration(R"(\s+0\t\d+\t\d\.\d{6}E[+-]\d{3}(\t.*)?)");
    int iterations = 0, adjusted = 0;
    for (const std::string& l : run.lines) {
        iterations += std::regex_match(l, iteration);
        adjusted += l.find("adjusted to H") != std::string::npos;
    }
    EXPECT_GT(iterations, 2);
    EXPECT_GT(adjusted, 0);

    for (const char* file : {"dam.h00", "dam.v00", "dam.m00", "dam.f00", "dam.cnv"})
        EXPECT_TRUE(Exists(file)) << file;
    EXPECT_FALSE(Exists("dam.lkv"));

    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].name, "Wendal SOLVE-CONTOUR Problem Refresh Message");
    EXPECT_EQ(static_cast<vh::SessionId>(received[0].wParam), received[0].sender);
}

TEST_F(Wendal2Batch, TransientRunWritesEveryStep) {
    const std::string data = Copy(VH_EXAMPLES "/drainage.wnd", "drainage.wnd");
    const RunOutcome run = Run(data, kStartByNameAndWait);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_TRUE(Exists("drainage.hin"));
    for (int step = 1; step <= 10; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "drainage.h%02d", step);
        EXPECT_TRUE(Exists(name)) << name;
    }
    EXPECT_FALSE(Exists("drainage.lkv"));
}

TEST_F(Wendal2Batch, StopEndsTheRunWithCompleteFilesNoLockAndAFailureCode) {
    const std::string data = Copy(std::string(VH_FIXTURES) + "/wendal2/long_drainage.wnd", "long.wnd");
    const RunOutcome run = Run(data, "click 189\nclick 206\nwait run-end\nquit\n");
    EXPECT_NE(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_FALSE(Exists("long.lkv"));
    EXPECT_FALSE(Exists("long.h400"));
    // Steps finished before the stop keep all their files, each complete; none is half written.
    const int headLines = LineCount("long.hin");
    ASSERT_GT(headLines, 0);
    for (int step = 1; step < 400; ++step) {
        char head[32], velocity[32], material[32], flux[32];
        std::snprintf(head, sizeof head, "long.h%02d", step);
        std::snprintf(velocity, sizeof velocity, "long.v%02d", step);
        std::snprintf(material, sizeof material, "long.m%02d", step);
        std::snprintf(flux, sizeof flux, "long.f%02d", step);
        if (!Exists(head)) {
            EXPECT_FALSE(Exists(velocity) || Exists(material) || Exists(flux)) << step;
            continue;
        }
        EXPECT_EQ(LineCount(head), headLines) << head;
        EXPECT_TRUE(Exists(velocity) && Exists(material) && Exists(flux)) << step;
    }
}

TEST_F(Wendal2Batch, QuitDuringARunRefusesToCloseThenStopsTheRunAndFails) {
    const std::string data = Copy(std::string(VH_FIXTURES) + "/wendal2/long_drainage.wnd", "long.wnd");
    const RunOutcome run = Run(data, "click 189\nquit\n");
    EXPECT_NE(run.exitCode, 0);
    bool refused = false;
    for (const std::string& l : run.lines)
        refused = refused || l.find("Computation in progress.") != std::string::npos;
    EXPECT_TRUE(refused) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("long.lkv"));
    EXPECT_FALSE(Exists("long.h400"));
}

TEST_F(Wendal2Batch, AFileThatCannotBeAProblemIsNamedInTheMessageAndNothingCanStart) {
    fs::create_directory(folder_ + "/folder.wnd", ec_);
    std::ofstream(folder_ + "/empty.wnd").close();
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"absent.wnd", "File does not exist."},
        {"folder.wnd", "Cannot open Data file."},
        {"empty.wnd", "Missing line in data file.\\nVerify data file with Wendal DEFINE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_ + "/" + c.name;
        const RunOutcome run = Run(path, "click 189\nquit\n");
        // The program's caption, the problem in its words and the file, and one box only.
        EXPECT_EQ(Count(run, std::string("message: Wendal SOLVE: ") + c.text + "\\n" + path), 1)
            << testing::PrintToString(run.lines);
        // Start is greyed, so the script's click is refused and there is no run to wait for.
        bool refused = false;
        for (const std::string& l : run.lines) refused = refused || l.find("189") != std::string::npos;
        EXPECT_TRUE(refused) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, "Solving..."), 0);
    }
}

// Start is greyed without a problem: the script's press fails, and the program ends at once with the
// reason instead of waiting for a run that never began; the code is the program's own failure's, its data
// file not being there.
TEST_F(Wendal2Batch, MissingDataFileLeavesAProgramThatCannotStartAndTheScriptFails) {
    for (const char* script : {"click Start\nwait run-end\nquit\n", "wait run-end\nquit\n"}) {
        SCOPED_TRACE(script);
        const auto begun = std::chrono::steady_clock::now();
        const RunOutcome run = Run(folder_ + "/absent.wnd", script);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(60));
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
        int errors = 0;
        for (const std::string& l : run.lines) errors += l.rfind("error: line 1: ", 0) == 0;
        EXPECT_EQ(errors, 1) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, "Solving..."), 0);
    }
}

// Started by a coupled run's master (its session after the data file), the program that finds no block
// of that master, or one it cannot share, says so and ends as a failure instead of waiting for orders.
TEST_F(Wendal2Batch, APartnerThatCannotAttachToItsMasterSaysSoAndEnds) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    const vh::SessionId absent = vh::MakeSessionId(), foreign = vh::MakeSessionId();
    const std::string planted = vh::SharedBlockName(foreign, vh::kCoupledBlockName);
    const int fd = shm_open(planted.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    fchmod(fd, 0644);
    EXPECT_EQ(ftruncate(fd, 65536), 0);
    close(fd);
    const struct {
        vh::SessionId master;
        const char* message;
    } cases[] = {{absent, "Cannot open memory-mapped file."},
                 {foreign, "Error occurred when sharing memory between Strova and Wendal."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Nobody would ever end a partner that waited: the time limit turns a wait into a failure.
        const RunOutcome run = RunCommand(
            "timeout 60 env -u VARNHOLT_SCRIPT VARNHOLT_UI=headless VARNHOLT_DRIVEN=1 '" VH_WENDAL2 "' '" +
            dam + "' " + vh::SessionIdText(c.master));
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, std::string("message: Wendal SOLVE: ") + c.message), 1)
            << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, "Solving..."), 0);
    }
    shm_unlink(planted.c_str());
}

// Without a display a script is what drives the program: none is no silent success.
TEST_F(Wendal2Batch, WithoutADisplayOrAScriptSaysWhatIsNeeded) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    const RunOutcome run = RunCommand(
        "env -u VARNHOLT_SCRIPT -u VARNHOLT_UI -u DISPLAY -u WAYLAND_DISPLAY '" VH_WENDAL2 "' '" + dam + "'");
    EXPECT_EQ(run.exitCode, 2);
    bool said = false;
    for (const std::string& l : run.lines)
        said = said || l.find("no display and no script") != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("dam.h00"));

    const RunOutcome help = RunCommand("'" VH_WENDAL2 "' --help");
    EXPECT_EQ(help.exitCode, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], "Usage: wendal2 [data file]");
    bool variables = false;
    for (const std::string& l : help.lines)
        variables = variables || l.find("VARNHOLT_SCRIPT") != std::string::npos;
    EXPECT_TRUE(variables) << testing::PrintToString(help.lines);
}

// File / Open offers the program's own data files: a name given without an extension gets theirs.
TEST_F(Wendal2Batch, OpenAddsTheDataFileExtension) {
    Copy(VH_EXAMPLES "/drainage.wnd", "drainage.wnd");
    const RunOutcome run = Run(folder_ + "/absent.wnd", "command 105\nfile " + folder_ + "/drainage\nquit\n");
    EXPECT_EQ(Count(run, "file: open: " + folder_ + "/drainage.wnd"), 1) << testing::PrintToString(run.lines);
}

TEST_F(Wendal2Batch, RestartFromAChosenStepUsesTheSavedFilesOfTheStepBefore) {
    const std::string data = Copy(VH_EXAMPLES "/drainage.wnd", "drainage.wnd");
    ASSERT_EQ(Run(data, kStartAndWait).exitCode, 0);
    const auto savedStep4 = fs::last_write_time(folder_ + "/drainage.h04");

    // Start Time: the fifth row is step 5; its run starts from the files of step 4.
    const RunOutcome run = Run(data, "command 124\nselect 202 4\nclick 1\nclick 189\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::regex firstOfStep5(R"(\s+5\t1\t.*)");
    bool step5 = false, earlierStep = false;
    for (const std::string& l : run.lines) {
        step5 = step5 || std::regex_match(l, firstOfStep5);
        earlierStep = earlierStep || std::regex_match(l, std::regex(R"(\s+[1-4]\t\d+\t.*)"));
    }
    EXPECT_TRUE(step5);
    EXPECT_FALSE(earlierStep);
    EXPECT_EQ(fs::last_write_time(folder_ + "/drainage.h04"), savedStep4);
    EXPECT_TRUE(Exists("drainage.h10"));
}

// The data file named from the current folder, as the README's commands do, and the initial head files
// picked by their whole paths: they are still this problem's own, so a file of the wrong step is refused
// and the restart keeps the run's initial state.
TEST_F(Wendal2Batch, InitialFilesPickedByWholePathBelongToAProblemNamedFromTheCurrentFolder) {
    Copy(VH_EXAMPLES "/drainage.wnd", "drainage.wnd");
    ASSERT_EQ(Run("drainage.wnd", kStartAndWait).exitCode, 0);
    std::ifstream before(folder_ + "/drainage.hin", std::ios::binary);
    const std::string initialState{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(initialState.empty());

    const RunOutcome run =
        Run("drainage.wnd", "command 124\nselect 202 4\nclick 1\ncommand 106\nfile " + folder_ +
                                "/drainage.h03\nanswer ok\nfile " + folder_ +
                                "/drainage.h04\nclick 658\nclick 1\nclick 189\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(
        Shows(run, "message: Wendal SOLVE: The initial conditions file time step number must be one less"))
        << testing::PrintToString(run.lines);
    std::ifstream after(folder_ + "/drainage.hin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()),
              initialState);
    EXPECT_TRUE(Exists("drainage.h10"));
}

TEST_F(Wendal2Batch, StartBeyondTheSavedStepsIsRefusedWithTheTimeSequenceMessage) {
    const std::string data = Copy(VH_EXAMPLES "/drainage.wnd", "drainage.wnd");
    ASSERT_EQ(Run(data, kStartAndWait).exitCode, 0);
    // The time table changed after step 2 was saved: step 3's file holds another elapsed time.
    std::vector<std::string> head;
    {
        std::ifstream in(folder_ + "/drainage.h03", std::ios::binary);
        for (std::string l; std::getline(in, l);) head.push_back(l);
    }
    ASSERT_GT(head.size(), 5u);
    head[4] = "3   +3.5000E+004  = Step Number, Elapsed time\r";
    {
        std::ofstream out(folder_ + "/drainage.h03", std::ios::binary);
        for (const std::string& l : head) out << l << "\n";
    }

    const RunOutcome run = Run(data, "command 124\nselect 202 4\nclick 1\nclick 189\nwait run-end\nquit\n");
    EXPECT_NE(run.exitCode, 0);
    bool timeSequence = false;
    for (const std::string& l : run.lines)
        timeSequence =
            timeSequence || (l.find("message: Wendal SOLVE: The time sequence has been changed") == 0 &&
                             l.find("from time step 1 or re-start at time step 3 . ") != std::string::npos);
    EXPECT_TRUE(timeSequence) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_FALSE(Exists("drainage.lkv"));
    EXPECT_TRUE(Exists("drainage.h10"));  // nothing was deleted by the refused start
}

TEST_F(Wendal2Batch, AScriptPrintsAndCopiesTheGraphOfAFinishedRun) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    const std::string pdf = folder_ + "/convergence.pdf";
    const RunOutcome run = Run(dam,
                               "click 189\nwait run-end\nclick 182\n"
                               "command 121 Convergence\nanswer ok\n"
                               "command 121 Convergence\nanswer ok\nfile " +
                                   pdf +
                                   "\n"
                                   "command 121 Convergence\n"  // not answered: cancelled
                                   "command 100 Convergence\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    std::vector<std::string> output;
    for (const std::string& l : run.lines)
        if (l.rfind("dialog:", 0) == 0 || l.rfind("print:", 0) == 0 || l.rfind("clipboard:", 0) == 0 ||
            l.rfind("error:", 0) == 0 || l.rfind("command", 0) == 0)
            output.push_back(l);
    EXPECT_EQ(output, (std::vector<std::string>{
                          "dialog: print: headless", "print: Convergence - dam.wnd: 1 page",
                          "dialog: print: PDF File: " + pdf, "print: Convergence - dam.wnd: 1 page",
                          "dialog: print: cancelled", "clipboard: picture"}));
    std::ifstream written(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_NE(bytes.find("(Iteration #) Tj"), std::string::npos);
}

TEST_F(Wendal2Batch, ASecondRunOfAProblemIsRefusedWhileAnotherProgramRunsIt) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    ASSERT_EQ(Run(dam, kStartAndWait).exitCode, 0);
    const auto firstResults = fs::last_write_time(folder_ + "/dam.h00");
    // The lock of a run that goes on: this test process stands for the other program.
    vh::RunLock other;
    ASSERT_EQ(other.Take(folder_ + "/dam.lkv"), vh::RunLockResult::Created);

    const RunOutcome run = Run(dam, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "This problem is being analyzed by another Wendal SOLVE."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    // The other run's lock and files are left alone.
    EXPECT_TRUE(Exists("dam.lkv"));
    EXPECT_TRUE(Exists("dam.h00"));
    EXPECT_EQ(fs::last_write_time(folder_ + "/dam.h00"), firstResults);

    // The lock file of a program that has ended, empty as every run leaves it, is taken over.
    other.Release();
    std::ofstream(folder_ + "/dam.lkv").close();
    const RunOutcome after = Run(dam, kStartAndWait);
    EXPECT_EQ(after.exitCode, 0) << testing::PrintToString(after.lines);
    EXPECT_FALSE(Exists("dam.lkv"));
}

// A lock the run cannot make (here a folder in its place; in a shared folder, another user's file that
// cannot be removed) would leave the run unseen by other programs: the run is refused instead.
TEST_F(Wendal2Batch, ALockThatCannotBeMadeRefusesTheRun) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    ASSERT_TRUE(fs::create_directory(folder_ + "/dam.lkv"));
    const RunOutcome run = Run(dam, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "The lock file of this problem cannot be made, so it cannot be analyzed now."))
        << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, folder_ + "/dam.lkv")) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_FALSE(Exists("dam.h00"));
    EXPECT_FALSE(Exists("dam.cnv"));
    EXPECT_TRUE(fs::is_directory(folder_ + "/dam.lkv"));
}

// No file may grow past the limit, which the first step's velocity file needs. The signal of the limit is
// ignored, so the write fails as on a full disk. The step's files go as a set (the material file written
// before the velocity file goes too), and a run that saved no step leaves none of its outputs: no
// initial-state file and no convergence file of a run without results.
TEST_F(Wendal2Batch, AFullDiskFailsTheRunAndLeavesNoPartialFile) {
    struct Case {
        const char* problem;
        const char* limit;
        const char* message;
        std::vector<std::string> gone;
    } cases[] = {
        {"dam", "16384", "Cannot write to disk.", {"dam.h00", "dam.v00", "dam.m00", "dam.f00", "dam.cnv"}},
        {"drainage",
         "4096",
         "Cannot write to buffer.",
         {"drainage.hin", "drainage.vin", "drainage.min", "drainage.fin", "drainage.cnv", "drainage.h01",
          "drainage.v01", "drainage.m01", "drainage.f01"}},
    };
    for (const Case& c : cases) {
        const std::string data =
            Copy(VH_EXAMPLES "/" + std::string(c.problem) + ".wnd", c.problem + std::string(".wnd"));
        const RunOutcome run = Run(data, kStartAndWait, std::string("prlimit --fsize=") + c.limit + " --");
        EXPECT_NE(run.exitCode, 0) << c.problem;
        EXPECT_TRUE(Shows(run, c.message)) << testing::PrintToString(run.lines);
        ASSERT_FALSE(run.lines.empty()) << c.problem;
        EXPECT_EQ(run.lines.back(), "The analysis was not completed.") << c.problem;
        EXPECT_EQ(Count(run, "Done."), 0) << c.problem;
        for (const std::string& file : c.gone) EXPECT_FALSE(Exists(file)) << file;
        EXPECT_TRUE(NamesEndingWith(".tmp").empty()) << testing::PrintToString(NamesEndingWith(".tmp"));
        EXPECT_FALSE(Exists(std::string(c.problem) + ".lkv")) << c.problem;
    }
}

TEST_F(Wendal2Batch, AnOutputThatIsAnotherUsersLinkIsNotWrittenThrough) {
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    const std::string victim = folder_ + "/profile";
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(symlink(victim.c_str(), (folder_ + "/dam.cnv").c_str()), 0);
    // A link someone else made in a shared folder; only the superuser can give one away to set this up.
    if (lchown((folder_ + "/dam.cnv").c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs to run as root";

    const RunOutcome run = Run(dam, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "Cannot open Convergence file.")) << testing::PrintToString(run.lines);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(fs::is_symlink(folder_ + "/dam.cnv"));
    EXPECT_FALSE(Exists("dam.lkv"));
}

// Another program of the user hands over a data file while a run goes on: the run keeps its problem.
TEST_F(Wendal2Batch, ADataFileSentDuringARunIsRefused) {
    const std::string data = Copy(std::string(VH_FIXTURES) + "/wendal2/long_drainage.wnd", "long.wnd");
    const std::string dam = Copy(VH_EXAMPLES "/dam.wnd", "dam.wnd");
    RunOutcome run;
    std::thread program([&] { run = Run(data, kStartAndWait); });

    const vh::SessionId self = vh::MakeSessionId();
    vh::SessionId solver = 0;
    for (int i = 0; i < 1000 && (solver == 0 || !Exists("long.lkv")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const auto& entry : fs::directory_iterator(folder_ + "/runtime/varnholt", ec_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wendal2-", 0) == 0 && name.size() > 13)
                solver = vh::ParseSessionId(name.substr(8, name.size() - 13));
        }
    }
    EXPECT_NE(solver, 0u);
    EXPECT_TRUE(Exists("long.lkv"));
    vh::IpcMessage handover;
    handover.name = "WENDAL2 data file";
    handover.wParam = static_cast<std::int64_t>(self);
    handover.data = dam;
    EXPECT_TRUE(vh::SendIpcMessage(solver, self, handover));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    vh::IpcMessage stop;
    stop.name = "STROVA_WENDAL coupling";
    stop.wParam = 892;
    EXPECT_TRUE(vh::SendIpcMessage(solver, self, stop));
    program.join();

    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);  // stopped, not killed
    // Told in the panel, where the user looks, as one of its lines.
    EXPECT_EQ(Count(run, "A data file sent by another program was refused: a run is in progress."), 1)
        << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "wendal2:"));
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    EXPECT_FALSE(Shows(run, "message:"));
    EXPECT_FALSE(Exists("dam.h00"));
    EXPECT_FALSE(Exists("long.lkv"));
}

}  // namespace
