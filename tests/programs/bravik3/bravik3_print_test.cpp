// Bravik CONTOUR run headless from a script as a batch user runs it: a solved slope printed to a PDF file,
// the program's exit code telling whether the script went through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/programs/bravik3/bravik3_session.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Bravik3Print : public Bravik3Solved {
  protected:
    // The exit code of bravik3 on the script, in the work folder.
    int Run(const std::string& script) {
#ifndef VH_BRAVIK3
        return -1;
#else
        std::ofstream(work_ + "/print.script") << script;
        const std::string command =
            "cd '" + work_ + "' && XDG_RUNTIME_DIR='" + work_ + "/runtime' XDG_CONFIG_HOME='" + work_ +
            "/config' VARNHOLT_UI=headless VARNHOLT_SCRIPT=print.script '" + VH_BRAVIK3 + "' >print.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }
};

TEST_F(Bravik3Print, ASolvedSlopePrintsToAPdfFileFromAScript) {
#ifndef VH_BRAVIK3
    GTEST_SKIP() << "Bravik CONTOUR is not built";
#endif
    const std::string open = "command 102\nfile homogeneous.brv\nanswer ok\n";
    ASSERT_EQ(Run(open + "command 200\nselect 1139 1\nclick OK\nfile homogeneous.pdf\nquit\nanswer no\n"), 0)
        << ReadWholeFile(work_ + "/print.log");
    const std::string log = ReadWholeFile(work_ + "/print.log");
    EXPECT_NE(log.find("print: Bravik CONTOUR: 1 page"), std::string::npos) << log;
    const std::string pdf = ReadWholeFile(work_ + "/homogeneous.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-1.", 0), 0u);
    EXPECT_NE(pdf.find("/Count 1 >>"), std::string::npos);
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));

    // A script that asks for what is not there ends the program with a failure, not a silent success.
    EXPECT_NE(Run(open + "click 4711\nquit\n"), 0);
}

}  // namespace
