// The analysis and time steps of a seepage problem for choosing the steps to view, with the steps of a
// coupled analysis taken from the companion data file.
#include "seepage/contour/seepage_time_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::seepage;
using vh::contourcore::ResultProblem;

namespace {

// A row holds the step number, the time increment, the elapsed time and the save flag. The
// increments 1, 2 and 4 add up to the elapsed times 1, 3 and 7, so reading the wrong column gives
// other times.
const char kTable[] = " TIME 3 0 1 10 2 3 1 1\n 1 1.0 1.0 1\n 2 2.0 3.0 0\n 3 4.0 7.0\n";

// The problem's own table is written for the coupled kinds too, so a test can tell its times 1, 3,
// 7 from those of a companion file.
std::string DataFile(int kind, int view) {
    return " FILEINFO\n WENDAL 4.23\n ANALYSIS\n " + std::to_string(kind) + " " + std::to_string(view) +
           " 9.807 1 0\n" + kTable;
}

// The times in these tables are whole numbers that float holds exactly, so the tests can compare
// the vectors with plain equality.
std::vector<float> ElapsedTimes(const ResultProblem& p) {
    std::vector<float> times;
    for (const auto& step : FieldOf(p).timeSteps) times.push_back(step.elapsedTime);
    return times;
}

class SeepageTimeSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        // A '.' in the folder's name is no extension of the data file.
        folder_ = vh::test::MakeTestFolder("seepage_time_") + "/run.1";
    }
    std::string Write(const std::string& name, const std::string& text) {
        vh::test::WriteWholeFile(folder_ + "/" + name, text);
        return folder_ + "/" + name;
    }
    std::string folder_;
};

TEST_F(SeepageTimeSteps, TransientProblemTakesItsOwnTable) {
    ResultProblem p;
    TimeStepsOutcome outcome;
    ASSERT_EQ(ReadSeepageTimeSteps(p, Write("dam.wnd", DataFile(2, 3)), outcome), 1) << outcome.failedLine;
    EXPECT_EQ(p.analysisCode, vh::contourcore::kAnalysisTransient);
    EXPECT_EQ(p.analysisView, vh::contourcore::kViewPlan);
    EXPECT_FLOAT_EQ(p.unitWeightOfWater, 9.807f);
    EXPECT_EQ(ElapsedTimes(p), (std::vector<float>{1, 3, 7}));
    EXPECT_EQ(FieldOf(p).timeSteps[1].save, 0);
    EXPECT_EQ(FieldOf(p).timeSteps[2].save, 1);  // a row without the flag is saved
}

TEST_F(SeepageTimeSteps, CoupledProblemTakesTheStepsOfItsCompanionFile) {
    struct Case {
        int kind;
        const char* companion;
        std::string text;
    };
    // Kind 3 looks for dam.stv and kind 4 for dam.mrn, beside the data file and with its base
    // name. The first file has another record before TIME that must be passed over. In the second,
    // the steps come from CTIME; taking the TIME table above it would give the single time 9.
    const Case cases[] = {
        {3, "dam.stv", " MATERIAL 1\n TIME 2 0 1 10 2 3 1 1\n 1 5 5 1\n 2 5 10 1\n"},
        {4, "dam.mrn", " TIME 1 0 1 1 1 1 1 1\n 1 9 9 1\n CTIME 2 0 1 10 2 3 1 1\n 1 5 5 1\n 2 5 10 1\n"},
    };
    for (const Case& c : cases) {
        ResultProblem p;
        TimeStepsOutcome outcome;
        const std::string data = Write("dam.wnd", DataFile(c.kind, 1));
        Write(c.companion, c.text);
        ASSERT_EQ(ReadSeepageTimeSteps(p, data, outcome), 1) << c.kind;
        EXPECT_TRUE(outcome.coupledFailure.empty()) << c.kind;
        EXPECT_EQ(ElapsedTimes(p), (std::vector<float>{5, 10})) << c.kind;
    }
}

TEST_F(SeepageTimeSteps, MissingOrEmptyCompanionIsNamedWithoutFailingTheRead) {
    // The missing file has to come first: the second pass writes dam.stv into the same folder,
    // where it would stay. A table of zero steps counts as a failure just like no file.
    for (const std::string& companion : {std::string(), std::string(" TIME 0 0 0 0 0 0 0 0\n")}) {
        ResultProblem p;
        TimeStepsOutcome outcome;
        const std::string data = Write("dam.wnd", DataFile(3, 1));
        if (!companion.empty()) Write("dam.stv", companion);
        EXPECT_EQ(ReadSeepageTimeSteps(p, data, outcome), 1);
        EXPECT_EQ(outcome.coupledFailure, folder_ + "/dam.stv");
        // The problem's own three steps are not used in place of the companion's.
        EXPECT_TRUE(FieldOf(p).timeSteps.empty());
    }
}

TEST_F(SeepageTimeSteps, DamagedTableIsRefusedOnItsLine) {
    struct Case {
        const char* name;
        std::string table;
        std::string failedLine;
    };
    // A bad count is refused on the TIME line itself, before any row is taken. A short row is
    // refused on its own line, and when the rows run out the last line read is named.
    const Case cases[] = {
        {"count the file cannot hold", " TIME 2000000000 0 1 10 2 3 1 1\n 1 1 1 1\n",
         " TIME 2000000000 0 1 10 2 3 1 1"},
        {"negative count", " TIME -1 0 1 10 2 3 1 1\n", " TIME -1 0 1 10 2 3 1 1"},
        {"row without a time", " TIME 2 0 1 10 2 3 1 1\n 1 1 1 1\n 2 1\n", " 2 1"},
        {"fewer rows than the count", " TIME 3 0 1 10 2 3 1 1\n 1 1 1 1\n", " 1 1 1 1"},
    };
    for (const Case& c : cases) {
        ResultProblem p;
        TimeStepsOutcome outcome;
        const std::string data = Write("dam.wnd", " ANALYSIS\n 2 1 9.807 1\n" + c.table);
        EXPECT_EQ(ReadSeepageTimeSteps(p, data, outcome), 0) << c.name;
        EXPECT_EQ(outcome.failedLine, c.failedLine) << c.name;
        // Rows read before the damage are dropped: in the last two cases row 1 is good, yet no
        // step remains.
        EXPECT_TRUE(FieldOf(p).timeSteps.empty()) << c.name;
    }
    ResultProblem p;
    TimeStepsOutcome outcome;
    // A file that cannot be opened also returns 0, and cannotOpen tells it from a damaged one.
    EXPECT_EQ(ReadSeepageTimeSteps(p, folder_ + "/none.wnd", outcome), 0);
    EXPECT_TRUE(outcome.cannotOpen);
}

}  // namespace
