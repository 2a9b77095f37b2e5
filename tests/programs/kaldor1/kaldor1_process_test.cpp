// The kaldor1 executable itself under headless scripts: a freezing column built from an empty page as the
// user builds it, and files the open chain must refuse without waiting on them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/data_file_text.h"

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

class Kaldor1Program : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kaldor1-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the program in the test's folder; a program that waits on something is ended after 60 s.
    ProgramRun Run(const std::string& script, const std::string& argument = "") {
        std::ofstream(folder_ + "/run.script") << script;
        const std::string command =
            "cd '" + folder_ + "' && XDG_CONFIG_HOME='" + folder_ +
            "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script timeout 60 '" KALDOR1_EXE "' " + argument +
            " 2>&1";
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

// Functions, a material, a meshed region, a surface temperature and an initial temperature, all by mouse
// and keyboard, then Verify/Sort and Save As: the file is the hand-checked one but for its date.
TEST_F(Kaldor1Program, BuildsAFreezingColumnFromAnEmptyPage) {
    const ProgramRun run = Run(ReadFile(VH_SOURCE_DIR "/examples/thermal/build-column.script"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    EXPECT_EQ(LinesButTheDate(ReadFile(folder_ + "/built-column.kld")),
              LinesButTheDate(ReadFile(VH_SOURCE_DIR "/tests/fixtures/thermal/define/built-column.kld")))
        << ReadFile(folder_ + "/built-column.kld");
}

// What the open chain refuses ends with its message and leaves the program running: a file cut off inside
// a line, a FIFO named as the data file, a FIFO chosen as a picture. A data file of the command line that
// cannot be read ends the program with 1.
TEST_F(Kaldor1Program, FilesThatCannotBeReadAreRefusedWithoutWaiting) {
    const std::string slab = ReadFile(VH_SOURCE_DIR "/tests/fixtures/thermal/slab.kld");
    std::ofstream(folder_ + "/cut.kld", std::ios::binary) << slab.substr(0, slab.find(" ELEMENT") + 5);
    ASSERT_EQ(::mkfifo((folder_ + "/pipe.kld").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder_ + "/picture.bmp").c_str(), 0600), 0);
    const struct {
        const char* script;
        const char* argument;
        const char* message;
        int status;
    } cases[] = {
        {"quit\n", "cut.kld", "Cannot read file.  Line:", 1},
        {"quit\n", "pipe.kld", "Cannot open file.", 1},
        {"command 114\nfile picture.bmp\nquit\n", "", "cannot be read: it is not a regular file.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramRun run = Run(c.script, c.argument);
        EXPECT_EQ(run.status, c.status << 8) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
