// The factor rows Draw Slip Surfaces lists for a surface and the lambda graph drawn from them: the GLE
// method's row per lambda with the reasons of the rows without a solution, the one row of every other
// method in its column, and the graph's points in ascending lambda up to the first row without numbers.
#include "slope/contour/slip_factor_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

class SlipFactorRowsTest : public testing::Test {
  protected:
    void SetUp() override { vh::SetActiveStringTable(&g_bravik3StringTable); }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }

    // One surface of a GLE run: the start at lambda 0, four lambdas of the list, the solution.
    static SlopeResultProblem Gle(std::vector<float> moment, std::vector<float> force) {
        SlopeResultProblem p;
        p.data.settings.method = AnalysisMethod::GeneralLimitEquilibrium;
        p.data.settings.lambda = {-1.25f, -1.0f, -0.75f, -0.5f, -0.25f, 0.0f};
        p.viewedSlot = 3;
        SlipSurfaceResult r;
        r.lambda = -0.4313f;
        p.surfaces.surfaces.push_back(r);
        GleResult gle;
        for (std::size_t k = 0; k < moment.size(); ++k) {
            gle.moment[k] = moment[k];
            gle.force[k] = force[k];
        }
        p.surfaces.gle.push_back(gle);
        return p;
    }
};

TEST_F(SlipFactorRowsTest, TheGleMethodListsARowPerLambdaWithTheReasonOfEachFailure) {
    const SlopeResultProblem p =
        Gle({0.988f, 0.986f, 999, 0.987f, 0.988f, 0.987f}, {0.937f, 1.058f, 1.026f, 0.995f, 0.966f, 0.987f});
    const std::vector<std::string> rows = SlipFactorRows(p, 1);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "0.0000         0.988               0.937");
    EXPECT_EQ(rows[1], "-1.0000         0.986               1.058");
    EXPECT_EQ(rows[2], "-0.7500         Solution cannot converge");
    EXPECT_EQ(rows[5], "-0.4313         0.987               0.987");

    // A surface without a solution says so, numbered, in its last row; a moment factor of 0 ends the rows.
    const SlopeResultProblem failed = Gle({0.988f, 0.986f, 994}, {0.937f, 1.058f, 0.9f});
    const std::vector<std::string> short_ = SlipFactorRows(failed, 1);
    ASSERT_EQ(short_.size(), 3u);
    EXPECT_EQ(short_[2], "Error 994:  F(m) & F(f) do not intersect");
}

TEST_F(SlipFactorRowsTest, OtherMethodsShowTheirOneFactorInItsColumn) {
    SlopeResultProblem p;
    p.data.settings.method = AnalysisMethod::CorpsOfEngineers1;
    SlipSurfaceResult r;
    r.ordinary = 1.1f;
    r.bishop = 1.2f;
    r.janbu = 1.05f;
    r.force = 1.15f;
    p.surfaces.surfaces.push_back(r);
    const struct {
        int slot;
        std::string row;
    } cases[] = {
        {0, "0.0000         1.100"},
        {1, "0.0000         1.200"},
        {2, "0.0000                                  1.050"},
        {3, "0.0000                                  1.150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        p.viewedSlot = c.slot;
        p.shown[static_cast<std::size_t>(c.slot)].factor = 1.0f;
        EXPECT_EQ(SlipFactorRows(p, 1), std::vector<std::string>{c.row});
    }
    p.shown[3].factor = 999;
    EXPECT_EQ(SlipFactorRows(p, 1), std::vector<std::string>{"Error 999:  Solution cannot converge"});
    EXPECT_TRUE(SlipFactorRows(p, 2).empty());
}

// The points go in ascending lambda; the rows after the first without three numbers are left out, and
// two rows are the fewest that make a graph.
TEST_F(SlipFactorRowsTest, TheLambdaGraphTakesTheRowsInAscendingLambda) {
    SlopeGraphData d;
    ASSERT_TRUE(BuildLambdaGraphData(
        {"0.0000         0.988               0.937", "-1.0000         0.986               1.058",
         "-0.5000         0.987               0.995", "-0.2500         Solution",
         "-0.7500         0.9               0.9"},
        d));
    ASSERT_EQ(d.rows, 3);
    EXPECT_EQ(d.series, 2);
    const double lambda[] = {-1.0, -0.5, 0.0};
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(d.XAt(r, 0), lambda[r], 1e-6);
        EXPECT_NEAR(d.XAt(r, 1), lambda[r], 1e-6);
    }
    EXPECT_NEAR(d.YAt(0, 0), 0.986, 1e-6);
    EXPECT_NEAR(d.YAt(0, 1), 1.058, 1e-6);
    EXPECT_FALSE(
        BuildLambdaGraphData({"0.0000         0.988               0.937", "Error 999:  Solution"}, d));
    EXPECT_EQ(d.rows, 0);
}

}  // namespace
}  // namespace vh::slope
