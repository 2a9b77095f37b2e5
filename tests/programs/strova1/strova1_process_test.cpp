// The strova1 executable itself under headless scripts: a strip footing built from an empty page as the
// user builds it, and Tools / SOLVE starting the solver on the saved file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/data_file_text.h"
#include "testsupport/stand_in_programs.h"

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

class Strova1Program : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/strova1-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the program in the test's folder; a program that waits on something is ended after 60 s.
    ProgramRun Run(const std::string& program, const std::string& script) {
        std::ofstream(folder_ + "/run.script") << script;
        const std::string command = "cd '" + folder_ + "' && XDG_CONFIG_HOME='" + folder_ +
                                    "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script timeout 60 '" +
                                    program + "' 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        run.status = pclose(pipe);
        return run;
    }

    std::string folder_;
};

// A region meshed 10 x 5, a material keyed in, the base fixed in x and y and the sides in x, a normal
// stress of 100 under the footing, the soil's weight, Verify/Sort and Save As: the file is the
// hand-checked one but for its date and time. The same problem then goes to the solver by Tools / SOLVE,
// which starts the program beside Strova DEFINE with the saved file's path as its one argument.
TEST_F(Strova1Program, BuildsAStripFootingFromAnEmptyPageAndHandsItToTheSolver) {
    const std::string script = ReadFile(VH_SOURCE_DIR "/examples/stress/build-strip-footing.script");
    const ProgramRun run = Run(STROVA1_EXE, script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    EXPECT_EQ(LinesButTheDate(ReadFile(folder_ + "/built-footing.stv")),
              LinesButTheDate(ReadFile(VH_SOURCE_DIR "/tests/fixtures/stress/define/built-footing.stv")))
        << ReadFile(folder_ + "/built-footing.stv");

    // A copy of the program with a stand-in solver beside it, where the companion start looks first.
    const std::string bin = folder_ + "/bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(STROVA1_EXE, bin + "/strova1");
    vh::test::WriteStandInProgram(bin + "/strova2");
    std::string withSolve = script;
    withSolve.insert(withSolve.rfind("quit"), "command 258\n");
    std::filesystem::remove(folder_ + "/built-footing.stv");
    const ProgramRun solve = Run(bin + "/strova1", withSolve);
    ASSERT_EQ(solve.status, 0) << solve.output;
    const std::vector<std::string> record = vh::test::StandInRecord(bin + "/strova2");
    ASSERT_FALSE(record.empty()) << solve.output;
    ASSERT_EQ(record.size(), 2u);
    // The path as the problem was saved, in the folder both programs run in.
    EXPECT_EQ(record[0], "arg built-footing.stv");
}

}  // namespace
