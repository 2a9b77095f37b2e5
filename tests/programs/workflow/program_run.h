#pragma once
// A program of the suite run as a user's batch job would run it: headless, on a script written into the
// folder it works in, with its settings and runtime files in that folder too; and what its log and its
// result files say, read as the job's other programs read them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vh::test {

// The program's exit code (-1 when it did not end normally); what it wrote, both streams, in output.
inline int RunHeadless(const std::string& folder, const std::string& program, const std::string& script,
                       const std::string& argument, std::string& output) {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/runtime");
    fs::permissions(folder + "/runtime", fs::perms::owner_all);
    std::ofstream(folder + "/run.script") << script;
    const std::string command = "cd '" + folder + "' && XDG_CONFIG_HOME='" + folder + "' XDG_RUNTIME_DIR='" +
                                folder + "/runtime' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script '" +
                                program + "' " + argument + " >run.log 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(folder + "/run.log");
    std::ostringstream text;
    text << log.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A line of the log that tells of something gone wrong: a message box, a step not done, a greyed command.
inline bool Complains(const std::string& output) {
    return output.find("message:") != std::string::npos || output.find("error:") != std::string::npos ||
           output.find(": disabled") != std::string::npos;
}

// A number as a result file prints it, four decimals of its mantissa: two numbers printed alike are
// alike to the printed precision.
inline double Printed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4e", value);
    return std::strtod(text, nullptr);
}

// A suite whose programs run once, in SetUpTestSuite, for all its tests, in a folder of its own: a fault of
// that run is named by every test, and the folder is kept for a look when anything failed. Each suite has
// its own folder and state (Suite is the suite itself).
template <class Suite>
class ProgramSuite : public testing::Test {
  public:
    static void TearDownTestSuite() {
        if (setUpFault_.empty() && !failed_) std::filesystem::remove_all(folder_);
    }

  protected:
    void SetUp() override { ASSERT_TRUE(setUpFault_.empty()) << setUpFault_; }
    void TearDown() override { failed_ = failed_ || HasFailure(); }
    static std::string Path(const std::string& name) { return folder_ + "/" + name; }

    inline static std::string folder_;
    inline static std::string setUpFault_;
    inline static bool failed_ = false;
};

}  // namespace vh::test
