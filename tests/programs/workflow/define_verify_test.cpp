// Tools > Verify of every DEFINE program leaves a problem it finds in order as it was: closing the program
// afterwards asks nothing, for a new problem as for an example that an earlier Verify (and Sort) put in
// order and that was saved so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/programs/workflow/program_run.h"

namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* path;
    bool runOnThread;                  // Verify/Sort of a mesh runs on a thread of its own
    std::vector<const char*> example;  // the example's files, the data file first; none: no example
};

const Program kPrograms[] = {
#ifdef VH_WENDAL1
    {"wendal1", VH_WENDAL1, true, {"seepage/dam.wnd", "seepage/dam.wn2"}},
#endif
#ifdef VH_BRAVIK1
    {"bravik1", VH_BRAVIK1, false, {}},
#endif
#ifdef VH_STROVA1
    {"strova1", VH_STROVA1, true, {"stress/column.stv", "stress/column.st2"}},
#endif
#ifdef VH_KALDOR1
    {"kaldor1", VH_KALDOR1, true, {"thermal/heated-floor.kld", "thermal/heated-floor.kl2"}},
#endif
#ifdef VH_MIRREN1
    {"mirren1", VH_MIRREN1, true, {}},
#endif
};

TEST(DefineVerify, VerifyLeavesAProblemInOrderUnmodified) {
    const std::string folder = testing::TempDir() + "define_verify_" + std::to_string(::getpid());
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // Verify (580) and Done (1); then Exit, which would ask to save a modified problem.
        const std::string script = std::string("command 221\nclick 580\n") +
                                   (program.runOnThread ? "wait run-end\n" : "") + "click 1\ncommand 57665\n";
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string output;
        EXPECT_EQ(vh::test::RunHeadless(folder, program.path, script, "", output), 0) << output;
        EXPECT_FALSE(vh::test::Complains(output)) << "a new problem: " << output;
        if (program.example.empty()) continue;
        for (const char* file : program.example)
            fs::copy_file(std::string(VH_EXAMPLES) + "/" + file,
                          folder + "/" + fs::path(file).filename().string());
        const std::string data = fs::path(program.example.front()).filename().string();
        // The first Verify may sort the mesh anew, a change that Save keeps.
        const std::string verifyAndSave =
            script.substr(0, script.rfind("command 57665")) + "command 104\nquit\n";
        EXPECT_EQ(vh::test::RunHeadless(folder, program.path, verifyAndSave, data, output), 0) << output;
        EXPECT_EQ(vh::test::RunHeadless(folder, program.path, script, data, output), 0) << output;
        EXPECT_FALSE(vh::test::Complains(output)) << data << ": " << output;
    }
    fs::remove_all(folder);
}

}  // namespace
