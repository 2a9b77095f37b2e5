// Scripted headless runs of the interface test program: its standard output is the log of the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

#ifdef VH_UITEST
// Runs the test program in a shell with the named script and returns its output. If the pipe
// cannot be opened, status keeps the caller's value.
std::string RunScript(const std::string& script, int& status) {
    // Error output is merged in, so an unexpected complaint there also breaks the comparison with
    // the log.
    const std::string command = "env VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + std::string(VH_FIXTURES) +
                                "/ui/" + script + "' '" + VH_UITEST + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    status = pclose(pipe);
    return out;
}
#endif

TEST(UitestProgram, ScriptedRunsLogTheirMessageBoxes) {
#ifndef VH_UITEST
    GTEST_SKIP() << "the interface test program is not built";
#else
    struct Case {
        const char* script;
        const char* log;
    };
    // A line break inside a message is logged as a backslash and an n, hence the doubled backslash
    // after "Count: 12".
    const Case cases[] = {
        {"uitest_numbers.script",
         "message: Error: Data value must be an integer > 0.\nanswer: ok\n"
         "message: Interface Test: Count: 12\\nFactor: 2000\nanswer: ok\n"
         "message: Interface Test: Quit the test program?\nanswer: yes\n"},
        {"uitest_cancel.script",
         "message: Interface Test: Quit the test program?\nanswer: no\n"
         "message: Interface Test: Quit the test program?\nanswer: yes\n"},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes the check for 0 fail when the program never ran.
        int status = -1;
        EXPECT_EQ(RunScript(c.script, status), c.log) << c.script;
        EXPECT_EQ(status, 0) << c.script;
    }
#endif
}

}  // namespace
