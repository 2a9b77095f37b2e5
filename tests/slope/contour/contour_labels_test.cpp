// The CONTOUR program's own labels: the probability label's statistics of the viewed method, and the soil
// label's rows under this program's captions, where a decreasing S=f(datum) strength shows its minimum in
// place of its maximum, not of its datum.
#include <gtest/gtest.h>

#include "framework/labels/custom_label_strings.h"
#include "platform/base/string_table.h"
#include "slope/contour/shell/probability_label.h"
#include "slope/contour/slope_result_problem.h"
#include "slope/files/soil_property_label.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

class ContourLabelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik3StringTable);
        vh::framework::g_customLabelStrings.Clear();
    }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
    SlopeResultProblem problem;
};

TEST_F(ContourLabelsTest, TheProbabilityLabelListsTheViewedMethodsStatistics) {
    ProbabilitySummary& bishop = problem.probability[1];
    bishop.reliabilityIndex = 2.5f;
    bishop.probabilityOfFailure = 0.0125f;
    bishop.standardDeviation = 0.125f;
    bishop.minimum = 0.875f;
    bishop.maximum = 1.75f;
    bishop.trials.assign(500, 1.2);
    problem.viewedSlot = 1;
    ProbabilityLabel label(&problem);
    EXPECT_EQ(
        label.GetText(),
        "Reliability Index: 2.5\r\nP (Failure) (%): 1.25\r\nStandard Dev.: 0.125\r\nMin F of S: 0.875\r\n"
        "Max F of S: 1.75\r\n# of Trials: 500");
    // Another method's statistics are those of an empty record until a probabilistic run gives them.
    problem.viewedSlot = 3;
    label.SetFieldIncluded(1, false);
    label.SetFieldIncluded(2, false);
    EXPECT_EQ(label.GetSaveText(), "   -4");
    EXPECT_EQ(label.GetText(), "Standard Dev.: 0\r\nMin F of S: 9999\r\nMax F of S: -9999\r\n# of Trials: 0");
    problem.viewedSlot = 4;
    EXPECT_EQ(label.GetText(), "");
    EXPECT_EQ(ProbabilityLabel(&problem, "   59").includeMask(), 59);
}

TEST_F(ContourLabelsTest, ADecreasingDatumStrengthShowsItsMinimumInPlaceOfItsMaximum) {
    static SlopeProblem data;
    data = SlopeProblem{};
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.model = StrengthModel::DatumDependent;
    soil.unitWeight = 19;
    soil.parameters = {10, -0.5f, 4, 30};
    data.soils.Append(soil);
    data.settings.poreOption = PorePressureOption::None;
    auto program = std::make_shared<SoilLabelProgram>();
    program->captions = &kContourSoilCaptions;
    program->separatorId = 1524;
    program->problem = []() -> const SlopeProblem& { return data; };
    SoilPropertyLabel label(program);
    label.setSoil(1);
    EXPECT_EQ(label.GetText(),
              "Soil: 1\r\nDescription: \r\nSoil Model: S=f(datum)\r\nUnit Weight: 19\r\nC - Datum: 10\r\n"
              "Rate of Increase: -0.5\r\nC - Minimum: 4\r\nDatum (elevation): 30\r\nPore-Air Pressure: 0");
}

}  // namespace
}  // namespace vh::slope
