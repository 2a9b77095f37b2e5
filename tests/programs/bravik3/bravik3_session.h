#pragma once
// Bravik CONTOUR started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script; and the slope examples Bravik SOLVE has solved once
// for the suite, copied for each test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "slope/contour/shell/slope_contour_traits.h"
#include "testsupport/contour_program_session.h"

extern const vh::StringTable g_bravik3StringTable;

class Bravik3Session : public vh::test::ContourProgramSession<vh::slope::SlopeContourTraits> {
  protected:
    Bravik3Session()
        : ContourProgramSession("bravik3-test-", VH_FIXTURES "/../../resources/bravik3", g_bravik3StringTable,
                                vh::slope::InstallSlopeContourProduct) {}
};

// The examples solved once for the whole test program, each test working on its own copy.
class Bravik3Solved : public Bravik3Session {
  protected:
    static void SetUpTestSuite() {
#ifdef VH_BRAVIK2
        namespace fs = std::filesystem;
        std::string folder = "/tmp/bravik3-solved-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        solved_ = folder;
        fs::create_directory(solved_ + "/runtime");
        fs::permissions(solved_ + "/runtime", fs::perms::owner_all);
        std::ofstream(solved_ + "/start.script") << "click Start\nwait run-end\nquit\n";
        fs::copy_file(std::string(VH_EXAMPLES) + "/homogeneous.brv", solved_ + "/homogeneous.brv");
        // The same slope by Spencer's method, which lists a fourth method.
        {
            std::ifstream in(solved_ + "/homogeneous.brv");
            std::ofstream out(solved_ + "/spencer.brv");
            int row = 0;
            for (std::string line; std::getline(in, line); ++row) {
                if (row == 8) line.replace(0, 6, "     2");  // the ANALYSIS line's method
                out << line << "\n";
            }
        }
        for (const char* name : {"homogeneous", "spencer"}) {
            const std::string command = "cd '" + solved_ + "' && XDG_RUNTIME_DIR='" + solved_ +
                                        "/runtime' VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" +
                                        VH_BRAVIK2 + "' " + name + ".brv >" + name + ".log 2>&1";
            const int status = std::system(command.c_str());
            solvedOk_ = solvedOk_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
#endif
    }
    static void TearDownTestSuite() {
        if (!solved_.empty()) std::filesystem::remove_all(solved_);
    }

    void SetUp() override {
        Bravik3Session::SetUp();
#ifndef VH_BRAVIK2
        GTEST_SKIP() << "Bravik SOLVE is not built";
#endif
        ASSERT_TRUE(solvedOk_) << "the slope examples did not solve; see " << solved_;
        work_ = folder_ + "/work";
        std::filesystem::copy(solved_, work_);
        kept_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(kept_);
        Bravik3Session::TearDown();
    }

    std::string Data(const std::string& name) const {
        return work_ + "/" + name + ".brv";
    }

    inline static std::string solved_;
    inline static bool solvedOk_ = true;
    std::string work_;
    std::filesystem::path kept_;
};
