// Both sides of a consolidation run in one process, each on its own thread over one shared block, as the
// two programs run it: the stress solver's driver and the seepage solver's, on the same mesh, against
// Terzaghi's one-dimensional consolidation.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/consolidation_pair.h"
#include "testsupport/terzaghi_series.h"
#include "testsupport/test_folder.h"

namespace {

// The column: 10 m of 20 square-ish elements 1 m wide, E 1e4, nu 0.3 (M 13 461.5), k 1e-6 m/s.
constexpr int kRows = 20;
constexpr double kHeight = 10, kLoad = 100, kGammaW = 9.807, kPermeability = 1e-6;
constexpr double kConstrained = 1e4 * 0.7 / (1.3 * 0.4);
constexpr double kCv = kPermeability * kConstrained / kGammaW;

struct Sample {
    double tv, settlement, middle, base;
};

}  // namespace

TEST(ConsolidationContract, BothSolversTogetherFollowTerzaghi) {
    const std::string folder = vh::test::MakeTestFolder("consolidation_");
    TestProblem t = RectangleProblem(1, kRows, 1.0f, static_cast<float>(kHeight));
    t.unitWeightOfWater = static_cast<float>(kGammaW);
    t.maxIterations = 1;
    // Time steps log-spaced from a time factor of 1e-4 to past 3, where the column has settled.
    const double tvToSeconds = kHeight * kHeight / kCv;
    double dt = 1e-4 * tvToSeconds, elapsed = 0;
    while (elapsed / tvToSeconds < 3.0) {
        elapsed += dt;
        t.timeSteps.push_back({static_cast<float>(dt), static_cast<float>(elapsed), 0});
        dt *= 1.1;
    }
    t.conductivityFunctions = {ConstantFunction(static_cast<float>(kPermeability))};
    t.waterContentFunctions = {ConstantFunction(0.3f)};
    t.materialWaterContent = 1;
    vh::testsupport::ConsolidationPair pair;
    ASSERT_TRUE(pair.Prepare(t, {1e4f, 0.3f, static_cast<float>(kLoad)}, folder));

    // The top's settlement and the excess pressure at mid-height and at the base after every step.
    std::vector<Sample> samples;
    const int top = pair.NodeAt(0, static_cast<float>(kHeight)),
              middle = pair.NodeAt(0, static_cast<float>(kHeight / 2)), base = pair.NodeAt(0, 0);
    ASSERT_TRUE(top >= 0 && middle >= 0 && base >= 0);
    pair.channel.onStep = [&](int step) {
        const std::size_t q = static_cast<std::size_t>(
            pair.run.numbering.nodes[static_cast<std::size_t>(top)].equation[vh::fe::kFieldY]);
        const double settlement = -(pair.run.totalDisplacement[q] + pair.work.vectors.stepDisplacement[q]);
        const double tv =
            pair.problem.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime / tvToSeconds;
        const float* heads = pair.link.view.pressureHeads;
        samples.push_back({tv, settlement, heads[middle] * kGammaW, heads[base] * kGammaW});
    };
    ASSERT_EQ(pair.Run(), 1) << (pair.channel.messages.empty() ? 0 : pair.channel.messages[0]);
    EXPECT_EQ(pair.seepageResult, 1);
    EXPECT_TRUE(pair.seepageMessages.empty());
    ASSERT_EQ(samples.size(), pair.problem.timeSteps.size());

    // The load goes into the water at once, and the column settles as the water leaves.
    EXPECT_NEAR(samples[0].base / kLoad, 1.0, 0.01);
    const double final = kLoad * kHeight / kConstrained;
    for (const Sample& s : samples) {
        if (s.tv < 0.01) continue;
        EXPECT_NEAR(s.settlement / final, vh::test::TerzaghiDegreeOfConsolidation(s.tv), 0.02)
            << "Tv " << s.tv;
        EXPECT_NEAR(s.middle / kLoad, vh::test::TerzaghiExcessPressure(0.5, s.tv), 0.02) << "Tv " << s.tv;
        EXPECT_NEAR(s.base / kLoad, vh::test::TerzaghiExcessPressure(1.0, s.tv), 0.02) << "Tv " << s.tv;
    }
    EXPECT_NEAR(samples.back().settlement, final, 0.005 * final);
}
