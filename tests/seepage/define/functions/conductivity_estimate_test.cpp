#include "seepage/define/functions/conductivity_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerics/function_spline.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "testsupport/message_box_texts.h"

using vh::numerics::FunctionPoint;
using namespace vh::seepage;

namespace {

// The message boxes the estimate shows, with the texts of the DEFINE program's table they come from.
class EstimateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        previous_ = vh::test::KeepMessageBoxTexts(messages_);
    }
    void TearDown() override {
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }
    std::vector<std::string> messages_;

  private:
    static constexpr vh::StringEntry kEntries[] = {
        {1272, "Function is invalid."},
        {1690, "Invalid Vol. Water Content function -- check data points."},
    };
    static constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};
    vh::MessageBoxHandler previous_;
};

// Water content rising in a straight line from 0.1 at -100 to 0.4 at pressure 0: its 49 evenly spaced
// contents lie at the pressures h_j = -100 + (j + 0.5) 100 / 49.
ConductivityEstimate LinearWaterContent(float minPressure, float maxPressure, int count) {
    ConductivityEstimate in;
    in.saturatedConductivity = 1e-3f;
    in.minPressure = minPressure;
    in.maxPressure = maxPressure;
    in.pointCount = count;
    in.waterContent = {{-100, 0.1f, 0}, {0, 0.4f, 0}};
    in.exponent = 1.5f;
    return in;
}

TEST_F(EstimateTest, TheSumOverThePoreSizesScaledToTheSaturatedConductivity) {
    // Output pressures on the h_j themselves, so the curve is read at its own knots. Expected values are
    // Ks K_i / K_48 with K_i = sum over j <= i of (2 (i - j) + 1) / h_j^2, computed apart from the program.
    const float h0 = -100 + 0.5f * 100 / 49, h48 = -100 + 48.5f * 100 / 49;
    std::vector<FunctionPoint> out;
    ASSERT_EQ(EstimateConductivityPoints(LinearWaterContent(h0, h48, 49), out), 1);
    ASSERT_EQ(out.size(), 49u);
    struct Expected {
        int i;
        double k;
    } expected[] = {{0, 3.630227476686328e-08},   {10, 5.083152866804566e-06}, {24, 3.4777612684289265e-05},
                    {40, 0.00016673672957928312}, {47, 0.0005022678572834917}, {48, 0.001}};
    for (const Expected& e : expected) {
        EXPECT_NEAR(out[e.i].x, -100 + (e.i + 0.5) * 100 / 49, 1e-4) << e.i;
        EXPECT_NEAR(out[e.i].y, e.k, e.k * 2e-3) << e.i;
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(EstimateTest, PointsAtAndAbovePressureZeroAreSaturated) {
    std::vector<FunctionPoint> out;
    ASSERT_EQ(EstimateConductivityPoints(LinearWaterContent(-100, 20, 13), out), 1);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_FLOAT_EQ(out[0].x, -100);
    EXPECT_EQ(out[10].x, 0);
    for (int i : {10, 11, 12}) EXPECT_FLOAT_EQ(out[i].y, 1e-3f) << i;
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].y, out[i].y) << i;  // never decreasing
    EXPECT_GT(out[0].y, 0);
    EXPECT_LT(out[0].y, 1e-6f);
}

TEST_F(EstimateTest, AWaterContentWithABumpStillGivesRisingConductivities) {
    ConductivityEstimate in = LinearWaterContent(-100, 0, 21);
    // the spline through these overshoots near the end; the estimate must not fall with pressure
    in.waterContent = {{-100, 0.1f, 0}, {-60, 0.12f, 0}, {-50, 0.35f, 0}, {-10, 0.39f, 0}, {0, 0.4f, 0}};
    std::vector<FunctionPoint> out;
    if (EstimateConductivityPoints(in, out) == 1) {
        for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].y, out[i].y) << i;
        EXPECT_EQ(out.back().x, 0);
        EXPECT_FLOAT_EQ(out.back().y, 1e-3f);
    }
}

TEST_F(EstimateTest, PositivePressuresOnlyAreAllSaturated) {
    std::vector<FunctionPoint> out;
    ASSERT_EQ(EstimateConductivityPoints(LinearWaterContent(5, 20, 4), out), 1);
    ASSERT_EQ(out.size(), 4u);
    const float xs[] = {5, 10, 15, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[i].x, xs[i]);
        EXPECT_FLOAT_EQ(out[i].y, 1e-3f);
    }
}

TEST_F(EstimateTest, AFlatWaterContentCannotBeUsed) {
    ConductivityEstimate in = LinearWaterContent(-100, 20, 13);
    in.waterContent = {{-100, 0.3f, 0}, {0, 0.3f, 0}};
    std::vector<FunctionPoint> out;
    EXPECT_EQ(EstimateConductivityPoints(in, out), 0);
    in.waterContent = {{-100, 0.4f, 0}, {0, 0.1f, 0}};  // falling towards saturation
    EXPECT_EQ(EstimateConductivityPoints(in, out), 0);
}

// A water-content function whose curve cannot be fitted: what stopped the fit is told before what it
// means for the estimate, each once, over the program's window.
TEST_F(EstimateTest, AWaterContentThatCannotBeFittedIsToldFirst) {
    ConductivityEstimate in = LinearWaterContent(-100, 20, 13);
    in.waterContent = {{-100, 0.1f, 0}, {-100, 0.2f, 0}, {0, 0.4f, 0}};  // two points at one pressure
    std::vector<FunctionPoint> out;
    EXPECT_EQ(EstimateConductivityPoints(in, out), 0);
    EXPECT_EQ(messages_,
              (std::vector<std::string>{"Function is invalid.",
                                        "Invalid Vol. Water Content function -- check data points."}));
}

}  // namespace
