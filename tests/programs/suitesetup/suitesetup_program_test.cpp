// The launcher as a user starts it. Copied into the bin folder of a suite with stand-ins for two of its
// programs and for the desktop's opener, and the README in the documents folder above, it is played by
// a headless script in its window's client pixels; and a later start hands over to a first launcher and
// ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/ipc/session_id.h"
#include "setup/launcher/single_instance.h"
#include "testsupport/stand_in_programs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class LauncherProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // Short: the runtime folder's sockets have little room for their paths.
        char pattern[] = "/tmp/vh_ss_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        suite_ = pattern;
        fs::create_directories(suite_ + "/bin");
        fs::create_directories(suite_ + "/share/doc/varnholt-office");
        fs::create_directories(suite_ + "/runtime");
        fs::permissions(suite_ + "/runtime", fs::perms::owner_all);
        fs::copy_file(VH_SUITESETUP, suite_ + "/bin/suitesetup");
        for (const char* program : {"wendal1", "bravik2", "xdg-open"})
            vh::test::WriteStandInProgram(suite_ + "/bin/" + program);
        std::ofstream(suite_ + "/share/doc/varnholt-office/README.md") << "# Varnholt Office\n";
    }
    void TearDown() override { fs::remove_all(suite_); }

    // Runs the launcher headless, the script (if any) in the suite's folder; its exit code, -1 when it did
    // not end normally, and what it wrote.
    int RunLauncher(const std::string& script, std::string& output, const std::string& arguments = "") {
        std::string command = "cd '" + suite_ + "' && XDG_CONFIG_HOME='" + suite_ + "' XDG_RUNTIME_DIR='" +
                              suite_ + "/runtime' VARNHOLT_UI=headless ";
        if (!script.empty()) {
            std::ofstream(suite_ + "/run.script") << script;
            command += "VARNHOLT_SCRIPT=run.script ";
        }
        command += "timeout 60 bin/suitesetup " + arguments + " >run.log 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(suite_ + "/run.log");
        std::ostringstream text;
        text << log.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string suite_;
};

// The launcher takes no argument: one is refused with the usage and the exit code of a refused command
// line, whatever it is, before the script that would otherwise have ended it well (Exit) is played.
TEST_F(LauncherProgram, AnArgumentIsRefusedWithTheUsage) {
    for (const char* arguments : {"dam.wnd", "--bogus", "one two"}) {
        SCOPED_TRACE(arguments);
        std::string output;
        EXPECT_EQ(RunLauncher("mouse release 50 210\n", output, arguments), 2);
        EXPECT_NE(output.find("Usage: suitesetup\n"), std::string::npos) << output;
    }
    std::string output;
    EXPECT_EQ(RunLauncher("mouse release 50 210\n", output), 0) << output;
}

// The items: Wendal DEFINE and Bravik SOLVE in the left column from (40, 136), 28 pixels apart; the README
// in the right column from (340, 136); Exit below the longer column.
TEST_F(LauncherProgram, AScriptStartsTheChosenProgramsAndOpensTheReadmeThenExitEndsTheLauncher) {
    std::string output;
    const int code = RunLauncher(
        "mouse move 50 145\n"
        "mouse release 50 145\n"
        "mouse release 120 400\n"
        "mouse release 50 172\n"
        "mouse release 350 145\n"
        "mouse release 50 210\n",
        output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(output, "");
    const std::vector<std::string> nothing{"script unset"};
    EXPECT_EQ(vh::test::StandInRecord(suite_ + "/bin/wendal1"), nothing);
    EXPECT_EQ(vh::test::StandInRecord(suite_ + "/bin/bravik2"), nothing);
    EXPECT_EQ(
        vh::test::StandInRecord(suite_ + "/bin/xdg-open"),
        (std::vector<std::string>{"arg " + suite_ + "/share/doc/varnholt-office/README.md", "script unset"}));
}

TEST_F(LauncherProgram, ALaterStartHandsOverToTheFirstAndEnds) {
    std::string output;
    // Alone, headless and without a script, the launcher has nobody to show its window to.
    EXPECT_EQ(RunLauncher("", output), 2) << output;

    setenv("XDG_RUNTIME_DIR", (suite_ + "/runtime").c_str(), 1);
    std::atomic<int> cameForward{0};
    vh::setup::SingleInstance first;
    ASSERT_EQ(first.Claim("suitesetup", vh::MakeSessionId(), [&] { ++cameForward; }),
              vh::setup::InstanceClaim::First);
    EXPECT_EQ(RunLauncher("", output), 0) << output;
    EXPECT_EQ(output, "");
    for (int i = 0; i < 100 && cameForward.load() == 0; ++i) std::this_thread::sleep_for(30ms);
    EXPECT_EQ(cameForward.load(), 1);
    first.Release();
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
