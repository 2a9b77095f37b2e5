// Bravik2 run as a batch step: a script answers the question for the result file of another program that
// the problem's options need, presses Start, waits for the end of the run and quits; the exit code, the
// messages, the files beside the data file and the refresh message to other programs are checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ipc/message_endpoint.h"
#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

const std::string kFixtures = std::string(VH_FIXTURES) + "/slope/";
const char kOutsideMesh[] =
    "message: Bravik SOLVE: Points of a slip surface lie outside the finite element mesh: their pore-water "
    "pressure is taken as 0.";

class Bravik2Batch : public vh::test::SolverBatch {
  protected:
    RunOutcome Run(const std::string& dataFile, const std::string& script) {
        return RunSolver(VH_BRAVIK2, dataFile, script);
    }
    // The start's button pressed and refused, as a script step that fails.
    static bool StartRefused(const RunOutcome& run) {
        for (const std::string& l : run.lines)
            if (l.rfind("error: ", 0) == 0 && l.find("234") != std::string::npos) return true;
        return false;
    }
    static int Messages(const RunOutcome& run) {
        int n = 0;
        for (const std::string& l : run.lines) n += l.rfind("message: ", 0) == 0;
        return n;
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A factor-of-safety file that the run finished: its summary and the closing line.
    bool FactorFileComplete(const std::string& name) const {
        const std::string text = Text(name), last = " NORMAL TERMINATION OF BRAVIK\r\n";
        return text.find("SUMMARY OF MINIMUM FACTORS OF SAFETY") != std::string::npos &&
               text.size() >= last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
    }
    // The copied data file with one of its lines replaced.
    void ReplaceLine(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = Text(name);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
};

// A run of the search writes the factor-of-safety file beside the problem, ends with exit code 0 without
// a word to the user, leaves no lock and tells the CONTOUR programs to reload.
TEST_F(Bravik2Batch, ARunWritesTheFactorsReleasesTheLockAndTellsOtherPrograms) {
    const std::string data = Copy(kFixtures + "base.brv", "base.brv");
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<vh::IpcMessage> received;
    vh::MessageEndpoint contour;
    ASSERT_TRUE(contour.Open("bravik3", vh::MakeSessionId(), [&](const vh::IpcMessage& m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m);
        arrived.notify_all();
    }));

    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(Messages(run), 0) << testing::PrintToString(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_TRUE(FactorFileComplete("base.fac"));
    EXPECT_NE(Text("base.frc"), "");
    EXPECT_FALSE(Exists("base.pro"));  // no probabilistic analysis was asked for
    EXPECT_FALSE(Exists("base.lkl"));

    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].name, "Bravik SOLVE-CONTOUR Problem Refresh Message");
    EXPECT_EQ(static_cast<vh::SessionId>(received[0].wParam), received[0].sender);
}

// A probabilistic problem runs its trials on the critical surface after the search: the probability file
// stands beside the other two.
TEST_F(Bravik2Batch, AProbabilisticRunWritesTheProbabilityFileToo) {
    const std::string data = Copy(kFixtures + "base.brv", "trials.brv");
    ReplaceLine("trials.brv", "     1     2     1 +9.8100e+000     0     0",
                "     1     2     1 +9.8100e+000     0     1");
    ReplaceLine("trials.brv", "    30 +1.0000e-003  1000", "    30 +1.0000e-003    50");
    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(Messages(run), 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(FactorFileComplete("trials.fac"));
    EXPECT_NE(Text("trials.frc"), "");
    const std::string probabilities = Text("trials.pro");
    // The title block, two blank lines, and the table's head.
    EXPECT_NE(probabilities.find("\r\n \r\n \r\nMethod     Mean_FOS"), std::string::npos) << probabilities;
    EXPECT_NE(probabilities.find("\r\n   50 "), std::string::npos);  // the last trial's row
    EXPECT_EQ(probabilities.find("\r\n   51 "), std::string::npos);
    EXPECT_FALSE(Exists("trials.lkl"));
}

// Stop is no failure to the user: nothing is said, but the batch run fails and leaves no result file.
TEST_F(Bravik2Batch, StopEndsTheRunWithExitCode1AndNoResultFiles) {
    const std::string data = Copy(std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv", "long.brv");
    // Ten thousand trial surfaces: the run is still at its first when Stop is pressed.
    ReplaceLine("long.brv", "     5     6     7    30    30 0", "     5     6     7   100   100 0");
    const RunOutcome run = Run(data, "click 234\nclick 235\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Messages(run), 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1) << testing::PrintToString(run.lines);
    for (const char* file : {"long.fac", "long.frc", "long.pro", "long.lkl"})
        EXPECT_FALSE(Exists(file)) << file;
}

// A run that fails says why, ends with exit code 1 and leaves no result file and no lock.
TEST_F(Bravik2Batch, AFailedRunSaysWhyAndLeavesNoResultFiles) {
    struct Case {
        const char* fixture;
        const char* from;  // a line of the fixture changed before the run ("": none)
        const char* to;
        const char* heads;  // the head file's text, asked for at the open (nullptr: none)
        const char* message;
    } const cases[] = {
        {"base.brv", "     1 +1.8000e+001 +1.0000e+001", "     1 +0.0000e+000 +1.0000e+001", nullptr,
         "Soil layer 1 has no Unit Weight."},
        {"base.brv", "+0.0000e+000 +0.0000e+000   1  0", "+0.0000e+000 +0.0000e+000   4  0", nullptr,
         "Soil Line 1 cannot be bedrock."},
        // The open checks the head file's name only; the run finds it empty.
        {"dam_heads.brv", "", "", "", "Wendal Head file not compatible with Data File."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string data = Copy(kFixtures + c.fixture, c.fixture);
        if (*c.from) ReplaceLine(c.fixture, c.from, c.to);
        std::string script = "click 234\nwait run-end\nquit\n";
        if (c.heads) {
            std::ofstream(folder_ + "/heads.h00") << c.heads;
            script = "file " + folder_ + "/heads.h00\n" + script;
        }
        const RunOutcome run = Run(data, script);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
        EXPECT_EQ(Messages(run), 1) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, std::string("message: Bravik SOLVE: ") + c.message), 1);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), "Analysis not completed.");
        const std::string stem = std::string(c.fixture).substr(0, std::string(c.fixture).find('.'));
        for (const char* extension : {".fac", ".frc", ".pro", ".lkl"})
            EXPECT_FALSE(Exists(stem + extension)) << extension;
    }
}

// On a full disk the run says which file it could not write and why, fails, and leaves the results of the
// run before as they were and nothing of its own.
TEST_F(Bravik2Batch, AFullDiskNamesTheFileAndLeavesTheEarlierResults) {
    const std::string data = Copy(std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv", "big.brv");
    // Ten thousand surfaces: a factor-of-safety file of some 800 kB.
    ReplaceLine("big.brv", "     5     6     7    30    30 0", "     5     6     7   100   100 0");
    for (const char* file : {"big.fac", "big.frc", "big.pro"})
        std::ofstream(folder_ + "/" + file, std::ios::binary) << "earlier " << file;
    // No file may grow past 64 kB; the signal of the limit is ignored, so the write fails as on a full disk.
    const RunOutcome run =
        RunSolver(VH_BRAVIK2, data, "click 234\nwait run-end\nquit\n", "prlimit --fsize=65536 --");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: Cannot write to factor of safety (.FAC) file.\\n" + folder_ +
                             "/big.fac\\nFile too large"),
              1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: Error in computing the factor of safety."), 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Analysis not completed.");
    for (const char* file : {"big.fac", "big.frc", "big.pro"})
        EXPECT_EQ(Text(file), std::string("earlier ") + file);
    EXPECT_TRUE(NamesEndingWith(".tmp").empty()) << testing::PrintToString(NamesEndingWith(".tmp"));
    EXPECT_FALSE(Exists("big.lkl"));
}

// When no trial surface has a solution the user is told so; the factors stay to be looked at, no other
// result file stands beside them, and a batch run fails, since it has found nothing.
TEST_F(Bravik2Batch, NoValidCriticalSurfaceIsToldAndTheBatchRunFails) {
    const std::string data = Copy(kFixtures + "fac_codes.brv", "codes.brv");
    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: No valid critical slip surface."), 1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Messages(run), 1);
    EXPECT_TRUE(FactorFileComplete("codes.fac"));
    for (const char* file : {"codes.frc", "codes.pro"}) EXPECT_FALSE(Exists(file)) << file;
    EXPECT_FALSE(Exists("codes.lkl"));
}

// The head file of a seepage run is asked for after the data file: names that are no result file are
// refused and the question comes again; an initial-state file in any case, or a step's, is taken.
TEST_F(Bravik2Batch, OpenAsksForTheHeadFileUntilAResultFileIsNamed) {
    const std::string data = Copy(kFixtures + "dam_heads.brv", "dam_heads.brv");
    Copy(kFixtures + "dam_heads.h00", "dam_heads.hab");
    Copy(kFixtures + "dam_heads.h00", "heads");
    Copy(kFixtures + "dam_heads.h00", "DAM_HEADS.HIN");
    const RunOutcome run = Run(data, "file " + folder_ + "/dam_heads.hab\nfile " + folder_ + "/heads\nfile " +
                                         folder_ + "/DAM_HEADS.HIN\nclick 234\nwait run-end\nquit\n");
    const std::string refused = "message: Bravik SOLVE: Selected file name is invalid.  Please try again.";
    EXPECT_EQ(Count(run, refused), 2) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: Invalid Data File Name."), 1);
    // The heads were read and the factors computed.
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(FactorFileComplete("dam_heads.fac"));
}

// A FIFO, or anything else that is no regular file, chosen as the head file is said with its path and the
// question comes again: it is not opened, and the open goes on with the file chosen next.
TEST_F(Bravik2Batch, AHeadFileThatIsNoRegularFileIsSaidAndAskedForAgain) {
    const std::string data = Copy(kFixtures + "dam_heads.brv", "dam_heads.brv");
    const std::string fifo = folder_ + "/piped.h00";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = folder_ + "/folder.h01";
    std::filesystem::create_directory(folder);
    Copy(kFixtures + "dam_heads.h00", "dam_heads.h00");
    const RunOutcome run = Run(data, "file " + fifo + "\nfile " + folder + "\nfile " + folder_ +
                                         "/dam_heads.h00\nclick 234\nwait run-end\nquit\n");
    for (const std::string& path : {fifo, folder})
        EXPECT_EQ(Count(run, "message: Bravik SOLVE: File is not a regular file.\\n" + path), 1)
            << testing::PrintToString(run.lines);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(FactorFileComplete("dam_heads.fac"));
}

// The stress method on the stress program's pore pressures asks for both of its files, pore pressures
// first; a step's files are taken and read by the run.
TEST_F(Bravik2Batch, TheStressMethodAsksForThePorePressureAndTheStressFile) {
    const std::string data = Copy(kFixtures + "two_elements.brv", "two_elements.brv");
    Copy(kFixtures + "two_elements.u03", "two_elements.u03");
    Copy(kFixtures + "two_elements.s03", "two_elements.s03");
    const RunOutcome run = Run(data, "file " + folder_ + "/two_elements.u03\nfile " + folder_ +
                                         "/two_elements.s03\nclick 234\nwait run-end\nquit\n");
    EXPECT_EQ(Count(run, "file: open: " + folder_ + "/two_elements.u03"), 1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "file: open: " + folder_ + "/two_elements.s03"), 1);
    // Both were read: the search found slices beyond the two elements, and wrote its results.
    EXPECT_EQ(Count(run, kOutsideMesh), 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(FactorFileComplete("two_elements.fac"));
    EXPECT_NE(Text("two_elements.frc"), "");
}

// Another product's data file has the same sections: it is refused at the open, with the line that
// shows it, and nothing can start.
TEST_F(Bravik2Batch, TheDataFileOfAnotherProductIsRefusedAtTheOpen) {
    const std::string data = Copy(std::string(VH_SLOPE_EXAMPLES) + "/../seepage/dam.wnd", "dam.wnd");
    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: Cannot read Bravik data (.BRV) file.  Line:\\n WENDAL 4.23"),
              1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Messages(run), 1);
    EXPECT_TRUE(StartRefused(run)) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("dam.fac"));
}

// Cancelling the question undoes the whole open: nothing can start.
TEST_F(Bravik2Batch, CancellingTheHeadFileQuestionLeavesNoProblem) {
    const std::string data = Copy(kFixtures + "dam_heads.brv", "dam_heads.brv");
    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "file: open: cancelled"), 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(StartRefused(run)) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("dam_heads.lkl"));
}

// The whole command line is the data file: quoted with its blanks, or its words given apart; a file
// that is not there is told with its path and leaves the program untitled, so nothing can start.
TEST_F(Bravik2Batch, TheWholeCommandLineNamesTheDataFile) {
    std::filesystem::create_directory(folder_ + "/my slopes", ec_);
    const std::string data = Copy(kFixtures + "base.brv", "my slopes/base.brv");
    const std::string script = folder_ + "/start.script";
    std::ofstream(script) << "click 234\nwait run-end\nquit\n";
    const std::string env = "VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + script + "' '" VH_BRAVIK2 "' ";
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string message;
    } const cases[] = {
        {"quoted", "'\"" + data + "\"'", 0, ""},
        {"words apart", "'" + folder_ + "/my' 'slopes/base.brv'", 0, ""},
        {"absent", "'\"" + folder_ + "/my slopes/absent.brv\"'", 1,
         "message: Bravik SOLVE: File does not exist.\\n" + folder_ + "/my slopes/absent.brv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome run = RunCommand(env + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << testing::PrintToString(run.lines);
        EXPECT_EQ(Messages(run), c.message.empty() ? 0 : 1) << testing::PrintToString(run.lines);
        if (!c.message.empty()) {
            EXPECT_EQ(Count(run, c.message), 1) << testing::PrintToString(run.lines);
        }
        if (c.exitCode != 0) {
            EXPECT_TRUE(StartRefused(run)) << testing::PrintToString(run.lines);
        }
        EXPECT_EQ(std::filesystem::exists(folder_ + "/my slopes/base.fac"), c.exitCode == 0);
        std::filesystem::remove(folder_ + "/my slopes/base.fac", ec_);
    }
}

}  // namespace
