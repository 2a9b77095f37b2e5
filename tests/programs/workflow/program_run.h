#pragma once
// A program of the suite run as a user's batch job would run it: headless, on a script written into the
// folder it works in, with its settings and runtime files in that folder too.
#include <sys/wait.h>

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

}  // namespace vh::test
