// The wendal1 executable itself under a headless script: its compiled-in resources and texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

ProgramRun RunWendal1(const std::string& folder, const std::string& script, const std::string& argument) {
    std::ofstream(folder + "/run.script") << script;
    const std::string command = "XDG_CONFIG_HOME='" + folder + "' VARNHOLT_UI=headless VARNHOLT_SCRIPT='" +
                                folder + "/run.script' '" WENDAL1_EXE "' " + argument + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

TEST(Wendal1Program, RunsAScriptWithItsOwnTextsAndEnds) {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const ProgramRun run = RunWendal1(folder,
                                      "command 172\n"
                                      "command 57670\n"
                                      "command 104\n"
                                      "quit\n",
                                      "'" + folder + "/missing dam.wnd'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("File does not exist."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("help: context 11601"), std::string::npos) << run.output;
    // Save of the untitled problem asks for a name.
    EXPECT_NE(run.output.find("file: save: cancelled"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/Varnholt/WENDAL DEFINE v4.ini"));
    std::filesystem::remove_all(folder);
}

// --help is no file name: it prints the command line and what a run without a display needs.
TEST(Wendal1Program, HelpPrintsTheCommandLineAndTheHeadlessVariables) {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const ProgramRun run = RunWendal1(folder, "command 104\n", "--help");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("Usage: wendal1 [data file]\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("VARNHOLT_SCRIPT"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("command 104"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/Varnholt"));
    std::filesystem::remove_all(folder);
}

}  // namespace
