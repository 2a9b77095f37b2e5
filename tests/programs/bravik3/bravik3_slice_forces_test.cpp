// The slice forces Bravik SOLVE writes, drawn by Bravik CONTOUR: the force polygon of every slice of the
// critical surface closes for the methods that satisfy force equilibrium on each slice, and does not in
// general for Bishop's, which leaves the side shears out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "slope/contour/draw/slice_force_diagram.h"
#include "slope/contour/slice_pick.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::slope;
namespace fs = std::filesystem;

namespace {

struct MethodRun {
    const char* name;
    int method;  // the ANALYSIS line's first number
};
const MethodRun kRuns[] = {{"bishop", 1}, {"spencer", 2}, {"morgenstern", 3}, {"gle", 4}};

class Bravik3SliceForces : public Bravik3Session {
  protected:
    static void SetUpTestSuite() {
#ifdef VH_BRAVIK2
        std::string folder = "/tmp/bravik3-forces-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        solved_ = folder;
        fs::create_directory(solved_ + "/runtime");
        fs::permissions(solved_ + "/runtime", fs::perms::owner_all);
        std::ofstream(solved_ + "/start.script") << "click Start\nwait run-end\nquit\n";
        for (const MethodRun& run : kRuns) {
            std::ifstream in(std::string(VH_EXAMPLES) + "/homogeneous.brv");
            std::ofstream out(solved_ + "/" + run.name + ".brv");
            int row = 0;
            for (std::string line; std::getline(in, line); ++row) {
                if (row == 8) line.replace(0, 6, "     " + std::to_string(run.method));
                out << line << "\n";
            }
        }
        for (const MethodRun& run : kRuns) {
            const std::string command = "cd '" + solved_ + "' && XDG_RUNTIME_DIR='" + solved_ +
                                        "/runtime' VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" +
                                        VH_BRAVIK2 + "' " + run.name + ".brv >" + run.name + ".log 2>&1";
            const int status = std::system(command.c_str());
            solvedOk_ = solvedOk_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
#endif
    }
    static void TearDownTestSuite() {
        if (!solved_.empty()) fs::remove_all(solved_);
    }

    void SetUp() override {
        Bravik3Session::SetUp();
#ifndef VH_BRAVIK2
        GTEST_SKIP() << "Bravik SOLVE is not built";
#endif
        ASSERT_TRUE(solvedOk_) << "the slope examples did not solve; see " << solved_;
    }

    // The largest closure error of the critical surface's slices in the method's own slot, relative to
    // each slice's largest force.
    double WorstClosure(const char* name) {
        Start("command 102\nfile " + solved_ + "/" + name + ".brv\n");
        RunAll();
        SlopeResultProblem& p = Traits().Problem();
        EXPECT_TRUE(p.forcesAvailable) << log_.str();
        ShowForcesSurface(p);
        EXPECT_GT(p.forces.slices.size(), 5u);
        double worst = 0;
        for (std::size_t i = 0; i < p.forces.slices.size(); ++i) {
            SliceForceDiagram d;
            if (!BuildSliceForceDiagram(p, static_cast<int>(i), d)) {
                ADD_FAILURE() << name << ": slice " << i + 1 << " was not built";
                continue;
            }
            worst = std::max(worst, d.closureError / d.largestForce);
        }
        return worst;
    }

    inline static std::string solved_;
    inline static bool solvedOk_ = true;
};

TEST_F(Bravik3SliceForces, PolygonsCloseForMethodsInForceEquilibriumButNotForBishops) {
    // The polygon's steps are truncated to whole units of a 200-unit largest force: a slice in
    // equilibrium may still leave a gap of a few units.
    constexpr double kTruncation = 5.0 / 200;
    for (const char* name : {"spencer", "morgenstern", "gle"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(WorstClosure(name), kTruncation);
    }
    // Bishop's side normals balance each slice across but leave the mass's horizontal imbalance to the
    // slices at its ends, whose polygons stay open beyond the truncation.
    EXPECT_GT(WorstClosure("bishop"), kTruncation);
}

}  // namespace
