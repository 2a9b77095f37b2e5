// Bravik2 run as a batch step: a script answers the question for the result file of another program that
// the problem's options need, presses Start, waits for the end of the run and quits; the exit code, the
// messages, the files beside the data file and the refresh message to other programs are checked.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ipc/message_endpoint.h"
#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

const std::string kFixtures = std::string(VH_FIXTURES) + "/slope/";
const char kNoFactorMethods[] =
    "message: Bravik SOLVE: The factor-of-safety methods are not part of this build: no factors were "
    "computed.";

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
};

// Until the factor-of-safety methods are built in, a run reads the problem and the files its options
// name, says that no factors were computed and fails: no empty result file is left as if it were one.
TEST_F(Bravik2Batch, ARunReadsTheProblemThenFailsLeavingNoResultsNoLockAndTellsOtherPrograms) {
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
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, kNoFactorMethods), 1) << testing::PrintToString(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Analysis not completed.");
    for (const char* file : {"base.fac", "base.frc", "base.pro", "base.lkl"})
        EXPECT_FALSE(Exists(file)) << file;

    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].name, "Bravik SOLVE-CONTOUR Problem Refresh Message");
    EXPECT_EQ(static_cast<vh::SessionId>(received[0].wParam), received[0].sender);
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
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    const std::string refused = "message: Bravik SOLVE: Selected file name is invalid.  Please try again.";
    EXPECT_EQ(Count(run, refused), 2) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "message: Bravik SOLVE: Invalid Data File Name."), 1);
    // The heads were read: the run came as far as the factors.
    EXPECT_EQ(Count(run, kNoFactorMethods), 1) << testing::PrintToString(run.lines);
}

// The stress method on the stress program's pore pressures asks for both of its files, pore pressures
// first; a step's files are taken and read by the run.
TEST_F(Bravik2Batch, TheStressMethodAsksForThePorePressureAndTheStressFile) {
    const std::string data = Copy(kFixtures + "two_elements.brv", "two_elements.brv");
    Copy(kFixtures + "two_elements.u03", "two_elements.u03");
    Copy(kFixtures + "two_elements.s03", "two_elements.s03");
    const RunOutcome run = Run(data, "file " + folder_ + "/two_elements.u03\nfile " + folder_ +
                                         "/two_elements.s03\nclick 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "file: open: " + folder_ + "/two_elements.u03"), 1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "file: open: " + folder_ + "/two_elements.s03"), 1);
    EXPECT_EQ(Count(run, kNoFactorMethods), 1) << testing::PrintToString(run.lines);
}

// Cancelling the question undoes the whole open: nothing can start.
TEST_F(Bravik2Batch, CancellingTheHeadFileQuestionLeavesNoProblem) {
    const std::string data = Copy(kFixtures + "dam_heads.brv", "dam_heads.brv");
    const RunOutcome run = Run(data, "click 234\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 3) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "file: open: cancelled"), 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(StartRefused(run)) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("dam_heads.lkl"));
}

// The whole command line is the data file: quoted with its blanks, or its words given apart; a file
// that is not there leaves the program untitled without a word.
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
    } const cases[] = {
        {"quoted", "'\"" + data + "\"'", 1},
        {"words apart", "'" + folder_ + "/my' 'slopes/base.brv'", 1},
        {"absent", "'\"" + folder_ + "/my slopes/absent.brv\"'", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome run = RunCommand(env + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, kNoFactorMethods), c.exitCode == 1 ? 1 : 0) << testing::PrintToString(run.lines);
        int messages = 0;
        for (const std::string& l : run.lines) messages += l.rfind("message: ", 0) == 0;
        EXPECT_EQ(messages, c.exitCode == 1 ? 1 : 0) << testing::PrintToString(run.lines);
    }
}

}  // namespace
