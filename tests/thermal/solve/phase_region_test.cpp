// The admission of a step's phase-change region: a limited number of crossing points per pass, the
// warmest thawing points first, and the region established by a pass that finds none left.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/thermal/solve/thermal_test_problem.h"
#include "testsupport/test_folder.h"
#include "thermal/solve/thermal_convergence.h"
#include "thermal/solve/thermal_run_setup.h"

namespace vh::thermal::test {

namespace {

// Five separate one-point triangles whose points stood below Tf = 0 and now stand at 1 to 5 degrees
// (in the order 3, 1, 5, 2, 4), plus one that stays frozen and one that reached exactly 0.
class PhaseRegionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        p_.analysisKind = kTransient;
        p_.phaseRegionLimit = 2;
        p_.materials.push_back({1, 1});
        p_.conductivityFunctions.push_back({2, 0, 1.5f, {{-1, 1}, {1, 1}}});
        p_.unfrozenFunctions.push_back({2, 0, 1.5f, {{-1, 0}, {1, 1}}});
        const float now[] = {3, 1, 5, 2, 4, -2, 0};
        for (int e = 0; e < 7; ++e) {
            SolverElement triangle;
            triangle.thickness = 1;
            triangle.material = 1;
            triangle.integrationOrder = 1;
            for (int k = 0; k < 3; ++k) {
                triangle.nodes[k] = 3 * e + k + 1;
                p_.nodes.push_back({static_cast<float>(e + (k == 1)), static_cast<float>(k == 2)});
                p_.temperatures.push_back({now[e], -1.0f});
            }
            p_.elements.push_back(triangle);
        }
        ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
        ASSERT_EQ(PrepareThermalSystem(job_), 1);
        p_.basePath = vh::test::MakeTestFolder("thermal_region_") + "/region";
        ASSERT_EQ(run_.convergenceFile.Create(channel_, run_.convergenceFile.PathFor(p_.basePath),
                                              {"t", "c", "d", "h"}),
                  1);
    }

    std::vector<int> Flagged() const {
        std::vector<int> elements;
        for (int e = 0; e < p_.ElementCount(); ++e) {
            if (run_.phaseFlags[static_cast<std::size_t>(e)] == kThawing) elements.push_back(e + 1);
        }
        return elements;
    }

    ThermalProblem p_;
    ThermalRunState run_;
    RecordingChannel channel_;
    ThermalJob job_{p_, run_, channel_};
};

TEST_F(PhaseRegionTest, AdmitsTheWarmestCrossingPointsUpToTheLimitPerPass) {
    ASSERT_EQ(UpdatePhaseChangeRegion(job_), 1);
    EXPECT_EQ(Flagged(), (std::vector<int>{3, 5}));
    ASSERT_EQ(UpdatePhaseChangeRegion(job_), 1);
    EXPECT_EQ(Flagged(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(run_.phaseStage, kSearchingRegion);
    ASSERT_EQ(UpdatePhaseChangeRegion(job_), 1);
    EXPECT_EQ(Flagged(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(run_.phaseStage, kSearchingRegion);
    EXPECT_TRUE(channel_.panel.empty());
    // Nothing left to admit: the region stands, said once in the step however often it is found.
    ASSERT_EQ(UpdatePhaseChangeRegion(job_), 1);
    ASSERT_EQ(UpdatePhaseChangeRegion(job_), 1);
    EXPECT_EQ(run_.phaseStage, kRegionEstablished);
    EXPECT_EQ(channel_.panel, (std::vector<std::string>{"Phase change region established."}));
}

}  // namespace

}  // namespace vh::thermal::test
