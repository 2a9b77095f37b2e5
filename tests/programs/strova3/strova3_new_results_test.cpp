// Strova CONTOUR and a new run of its problem by Strova SOLVE: a run that ends while the results are shown
// is offered and Yes reads them again, an in-situ run (which writes no convergence file) as a load step;
// the lock file a killed solver left behind does not hold the offer back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/new_results_check.h"
#include "framework/core/data_file_path.h"
#include "platform/ipc/lock_file.h"
#include "stress/contour/stress_result_tables.h"
#include "tests/programs/strova3/strova3_session.h"

using namespace vh::contourcore;

namespace {

const char kQuestion[] =
    "message: Strova CONTOUR: The problem has been re-analyzed by SOLVE.\\nDo you wish to view the new "
    "results?";

// The analysis row of the column's data file.
constexpr char kInSitu[] = "     3     1 +9.8070e+000";
constexpr char kLoadStep[] = "     1     1 +9.8070e+000";

class Strova3NewResults : public Strova3Session {
  protected:
    void SetUp() override {
        Strova3Session::SetUp();
        // The program's message socket, and the solver's, in a runtime folder of the test's own.
        const std::string runtime = folder_ + "/runtime";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        kept_ = std::filesystem::current_path();
        WriteColumn(kLoadStep);
    }

    // The column without its hand-written results, at rest (in-situ) or as a load step under its weight:
    // Strova SOLVE writes its own.
    void WriteColumn(const char* analysisRow) {
        std::ifstream in(VH_FIXTURES "/stress/contour/column.stv", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(text.find(kInSitu), std::string::npos);
        text.replace(text.find(kInSitu), std::string(kInSitu).size(), analysisRow);
        data_ = folder_ + "/column.stv";
        std::ofstream(data_, std::ios::binary | std::ios::trunc) << text;
    }
    void TearDown() override {
        // File / Open makes the data file's folder the current one.
        std::filesystem::current_path(kept_);
        Strova3Session::TearDown();
    }

    int RunStrova2() const {
        const std::string script = folder_ + "/solve.script";
        std::ofstream(script) << "click Start\nwait run-end\nquit\n";
        const std::string command = "cd '" + folder_ + "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT='" +
                                    script + "' '" VH_STROVA2 "' '" + data_ + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::vector<float> VerticalStresses() {
        std::vector<float> stresses;
        for (const ResultNodeValues& values : FieldOf(g_resultProblem).nodeValues)
            stresses.push_back(values.values[vh::stress::kWordSy]);
        return stresses;
    }

    std::string data_;
    std::filesystem::path kept_;
};

struct Analysis {
    const char* name;
    const char* row;
    bool convergenceFile;  // whether the run writes one
};

void PrintTo(const Analysis& analysis, std::ostream* out) {
    *out << analysis.name;
}

class Strova3NewRunOfEachAnalysis : public Strova3NewResults, public testing::WithParamInterface<Analysis> {};

INSTANTIATE_TEST_SUITE_P(Analyses, Strova3NewRunOfEachAnalysis,
                         testing::Values(Analysis{"LoadStep", kLoadStep, true},
                                         Analysis{"InSitu", kInSitu, false}),
                         [](const testing::TestParamInfo<Analysis>& info) { return info.param.name; });

TEST_P(Strova3NewRunOfEachAnalysis, ASecondRunWhileTheResultsAreShownIsOfferedAndYesReadsThemAgain) {
    WriteColumn(GetParam().row);
    ASSERT_EQ(RunStrova2(), 0);
    ASSERT_EQ(std::filesystem::exists(folder_ + "/column.cns"), GetParam().convergenceFile);
    StartCountingReloads("command 102\nfile " + data_ + "\nanswer ok\nanswer yes\n", true);
    Step();
    Step();
    ResultProblem& problem = g_resultProblem;
    ASSERT_EQ(vh::framework::g_dataFilePath, data_) << log_.str();
    ASSERT_EQ(FieldOf(problem).loadedStep, 0);
    const std::vector<float> stresses = VerticalStresses();
    ASSERT_FALSE(stresses.empty());
    // Compression positive: the weight of the soil above.
    EXPECT_GT(stresses.back(), 1.0f);
    for (ResultNodeValues& values : FieldOf(problem).nodeValues) values.values[vh::stress::kWordSy] = -999;

    EXPECT_EQ(RunSolverAwaitingReload([this] { return RunStrova2(); }), 0) << log_.str();
    EXPECT_EQ(LogLines(kQuestion), 1) << log_.str();
    ASSERT_EQ(reloads_, 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/column.lks"));
    ASSERT_EQ(problem.steps.size(), 1u);
    EXPECT_EQ(FieldOf(problem).loadedStep, 0);
    EXPECT_EQ(VerticalStresses(), stresses);
}

TEST_F(Strova3NewResults, TheLockFileOfADeadSolverDoesNotHoldTheOfferBack) {
    ASSERT_EQ(RunStrova2(), 0);
    StartCountingReloads("answer yes\n", false);
    Step();
    vh::framework::SetDataFilePath(data_);
    UpdateConvergenceFileTime();
    g_resultProblem.watchResults = 1;
    // A run killed after it wrote its convergence file: its empty lock is held by no process.
    std::ofstream(folder_ + "/column.lks").close();
    ASSERT_EQ(vh::CheckRunLockFile(folder_ + "/column.lks"), vh::RunLockState::Stale);
    std::ofstream(folder_ + "/column.cns", std::ios::app) << "\n";
    const timespec later[2] = {{1900000000, 0}, {1900000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ + "/column.cns").c_str(), later, 0), 0);
    EXPECT_EQ(CheckForNewResults(), 1);
    backend_->Settle();
    EXPECT_EQ(LogLines(kQuestion), 1) << log_.str();
    EXPECT_EQ(reloads_, 1);
}

}  // namespace
