#pragma once
// A solver program run as a batch step: the real executable, driven by a headless script, in a fresh
// folder of the test's own with its own runtime folder (so its message socket meets no other test's).
// The exit code and the lines of standard output and error come back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vh::test {

struct RunOutcome {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output and error
};

class SolverBatch : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "solver_batch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ + "/runtime", ec_);
        ::chmod((folder_ + "/runtime").c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", (folder_ + "/runtime").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_, ec_); }

    std::string Copy(const std::string& from, const std::string& name) {
        const std::string to = folder_ + "/" + name;
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    // Runs `program` with the data file (quoted on its command line) under the script. wrapper: runs the
    // program (a limit the run is to meet, say), with the signals the shell ignores.
    RunOutcome RunSolver(const std::string& program, const std::string& dataFile, const std::string& script,
                         const std::string& wrapper = "") {
        const std::string scriptPath = folder_ + "/run.script";
        std::ofstream(scriptPath) << script;
        RunOutcome outcome = RunCommand(std::string(wrapper.empty() ? "" : "trap '' XFSZ && ") +
                                        "VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + scriptPath + "' " +
                                        wrapper + " '" + program + "' '\"" + dataFile + "\"'");
        // A message whose text the program's table lacks would show the user nothing.
        for (const std::string& line : outcome.lines)
            if (line.find("is missing from the string table") != std::string::npos) ADD_FAILURE() << line;
        return outcome;
    }

    // A command run in the test's folder; its standard output and error are the lines.
    RunOutcome RunCommand(const std::string& program) {
        const std::string command = "cd '" + folder_ + "' && " + program + " 2>&1";
        RunOutcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return outcome;
        char buffer[512];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                outcome.lines.push_back(line);
                line.clear();
            }
        }
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ + "/" + name); }

    static bool Shows(const RunOutcome& run, const std::string& text) {
        for (const std::string& l : run.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Names in the folder that end with `ending`.
    std::vector<std::string> NamesEndingWith(const std::string& ending) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                names.push_back(name);
        }
        return names;
    }

    static int Count(const RunOutcome& run, const std::string& text) {
        int n = 0;
        for (const std::string& l : run.lines) n += l == text;
        return n;
    }

    // Lines of a file in the folder.
    int LineCount(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name);
        int n = 0;
        for (std::string l; std::getline(in, l);) ++n;
        return n;
    }

    std::string folder_;
    std::error_code ec_;
};

}  // namespace vh::test
