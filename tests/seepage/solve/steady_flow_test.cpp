// Steady saturated flow against closed-form solutions: a linear head drop through a strip meshed with
// every element type, rotated anisotropy, radial flow in the axisymmetric view, and flux sections.
#include <cmath>
#include <vector>

#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/velocities.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::seepage;

namespace {

constexpr float kConductivity = 1e-5f;

// Every integration point's velocity record, element by element.
std::vector<GaussPointVelocityRecord> AllVelocities(const SeepageJob& job) {
    std::vector<GaussPointVelocityRecord> all;
    for (int e = 0; e < job.problem.ElementCount(); ++e) {
        GaussPointVelocityRecord records[9];
        const int count = ComputeElementVelocities(job, e, records);
        all.insert(all.end(), records, records + count);
    }
    return all;
}

class StripFlowTest : public SeepageEngineTest, public ::testing::WithParamInterface<const char*> {};

// The strip is 2 wide and 1 high with heads 10 at x = 0 and 8 at x = 2: gradient 1, Darcy velocity K.
TEST_P(StripFlowTest, HeadsAreLinearAndEveryPointCarriesDarcyVelocity) {
    ASSERT_EQ(Load(GetParam()), 1);
    ASSERT_TRUE(SolveSteadyOnce());
    for (int node = 1; node <= problem_.NodeCount(); ++node) {
        EXPECT_NEAR(Head(node), 10.0f - problem_.nodes[node - 1].x, 1e-5f) << "node " << node;
    }
    const std::vector<GaussPointVelocityRecord> velocities = AllVelocities(job_);
    ASSERT_EQ(static_cast<int>(velocities.size()), run_.gaussPointTotal);
    for (const GaussPointVelocityRecord& v : velocities) {
        EXPECT_NEAR(v.vx, kConductivity, 1e-10f) << "element " << v.element << " point " << v.point;
        EXPECT_NEAR(v.vy, 0.0f, 1e-10f);
        EXPECT_NEAR(v.gx, 1.0f, 1e-5f);
        EXPECT_NEAR(v.gy, 0.0f, 1e-5f);
    }
}

// On an exact steady field each section passes the whole discharge K x gradient x height, wherever it
// is drawn. Flow from the left of a section's direction to its right counts negative: the two upward
// sections report -K, the downward one +K.
TEST_P(StripFlowTest, EverySectionPassesTheBoundaryDischarge) {
    ASSERT_EQ(Load(GetParam()), 1);
    ASSERT_TRUE(SolveSteadyOnce());
    ASSERT_EQ(BuildFluxSectionSegments(job_), 1);
    ASSERT_EQ(ComputeFluxSectionFluxes(job_), 1);
    const std::vector<FluxSectionTotals>& totals = problem_.fluxSectionTotals;
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_NEAR(totals[0].seepage, -kConductivity, 1e-10f);
    EXPECT_NEAR(totals[1].seepage, kConductivity, 1e-10f);
    EXPECT_NEAR(totals[2].seepage, -kConductivity, 1e-10f);
    for (const FluxSectionTotals& section : totals) {
        EXPECT_GT(section.segmentCount, 0);
        EXPECT_EQ(section.storage, 0.0f);
        EXPECT_EQ(section.gravity, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryElementType, StripFlowTest,
                         ::testing::Values("strip_quad4.wnd", "strip_quad8.wnd", "strip_tri3.wnd",
                                           "strip_tri6.wnd", "strip_mixed.wnd"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

using PrecisionTest = SeepageEngineTest;

// A problem that asks for single precision solves to the same heads.
TEST_F(PrecisionTest, TheSinglePrecisionSystemGivesTheSameLinearHeads) {
    ASSERT_EQ(Load("strip_quad8.wnd"), 1);
    problem_.doublePrecision = 0;
    ASSERT_TRUE(SolveSteadyOnce());
    for (int node = 1; node <= problem_.NodeCount(); ++node) {
        EXPECT_NEAR(Head(node), 10.0f - problem_.nodes[node - 1].x, 1e-5f) << "node " << node;
    }
}

using AnisotropyTest = SeepageEngineTest;

// With a K-ratio of 0.25 the flow along x sees K when the major axis lies along x and 0.25 K once it is
// turned by 90 degrees; the heads stay linear either way.
TEST_F(AnisotropyTest, TurningTheMajorAxisBy90DegreesSwapsTheConductivities) {
    const struct {
        const char* material;
        float expectedVelocity;
    } cases[] = {
        {"     1     1     0 +2.5000e-001 +0.0000e+000", kConductivity},
        {"     1     1     0 +2.5000e-001 +9.0000e+001", 0.25f * kConductivity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        SetUp();
        ASSERT_EQ(LoadWithReplacement("strip_quad8.wnd", "     1     1     0 +1.0000e+000 +0.0000e+000",
                                      c.material),
                  1);
        ASSERT_TRUE(SolveSteadyOnce());
        for (const GaussPointVelocityRecord& v : AllVelocities(job_)) {
            EXPECT_NEAR(v.vx, c.expectedVelocity, 1e-5f * c.expectedVelocity);
            EXPECT_NEAR(v.vy, 0.0f, 1e-5f * kConductivity);
        }
        EXPECT_NEAR(Head(7), 9.0f, 1e-5f);
    }
}

using RadialFlowTest = SeepageEngineTest;

// Heads 20 at r = 1 and 10 at r = 10 through a layer 1 high: h = 20 - 10 ln r / ln 10, and the
// discharge per radian K (h1 - h2) / ln(r2 / r1), crossing the upward section from its left to its right.
TEST_F(RadialFlowTest, HeadsFollowTheLogarithmAndTheSectionCarriesTheDischargePerRadian) {
    ASSERT_EQ(Load("radial_axisymmetric.wnd"), 1);
    ASSERT_EQ(problem_.view, kAxisymmetric);
    ASSERT_TRUE(SolveSteadyOnce());
    for (int node = 1; node <= problem_.NodeCount(); ++node) {
        const double r = problem_.nodes[node - 1].x;
        EXPECT_NEAR(Head(node), 20.0 - 10.0 * std::log(r) / std::log(10.0), 2e-3) << "r = " << r;
    }
    ASSERT_EQ(BuildFluxSectionSegments(job_), 1);
    ASSERT_EQ(ComputeFluxSectionFluxes(job_), 1);
    const double perRadian = kConductivity * 10.0 / std::log(10.0);
    EXPECT_NEAR(problem_.fluxSectionTotals[0].seepage, -perRadian, 2e-3 * perRadian);
}

}  // namespace
