#pragma once
// Wendal CONTOUR over problems Wendal SOLVE has solved once for the whole suite, headless, in a folder of
// the suite's own. Each test works on its own copy of that folder: opening changes the current folder and
// saving writes beside the files. Suite is the test class, so that each suite keeps its own solved folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/programs/wendal3/wendal3_session.h"

template <class Suite>
class Wendal3SolvedSession : public Wendal3Session {
  protected:
    // Copies `files` into a new folder named from `pattern` (ending in XXXXXX) and solves there each of
    // `problems`, data files by their name without ".wnd", with the solver's output in <problem>.log.
    // `what` names the problems in the message of a test that finds them unsolved.
    static void SolveOnce(const char* pattern, const std::vector<std::string>& files,
                          const std::vector<std::string>& problems, const char* what) {
        what_ = what;
#ifdef VH_WENDAL2
        namespace fs = std::filesystem;
        std::string folder = pattern;
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        solved_ = folder;
        fs::create_directory(solved_ + "/runtime");
        fs::permissions(solved_ + "/runtime", fs::perms::owner_all);
        std::ofstream(solved_ + "/start.script") << "click Start\nwait run-end\nquit\n";
        for (const std::string& file : files)
            fs::copy_file(file, solved_ + "/" + fs::path(file).filename().string());
        for (const std::string& name : problems) {
            const std::string command = "cd '" + solved_ + "' && XDG_RUNTIME_DIR='" + solved_ +
                                        "/runtime' VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" +
                                        VH_WENDAL2 + "' " + name + ".wnd >" + name + ".log 2>&1";
            const int status = std::system(command.c_str());
            solvedOk_ = solvedOk_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
#else
        (void)pattern;
        (void)files;
        (void)problems;
#endif
    }
    static void TearDownTestSuite() {
        if (!solved_.empty()) std::filesystem::remove_all(solved_);
    }

    void SetUp() override {
        Wendal3Session::SetUp();
#ifndef VH_WENDAL2
        GTEST_SKIP() << "Wendal SOLVE is not built";
#endif
        ASSERT_TRUE(solvedOk_) << what_ << " did not solve; see " << solved_;
        work_ = folder_ + "/work";
        std::filesystem::copy(solved_, work_);
        kept_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(kept_);
        Wendal3Session::TearDown();
    }

    inline static std::string solved_;
    inline static bool solvedOk_ = true;
    inline static std::string what_;
    std::string work_;
    std::filesystem::path kept_;
};
