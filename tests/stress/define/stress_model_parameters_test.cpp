// The soil models' parameters named by the program's own strings, as the material dialog and the list of
// every parameter show them.
#include "stress/define/problem/stress_model_parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/string_table.h"
#include "stress/files/stress_problem_codes.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;

namespace {

class StressModelParametersTest : public ::testing::Test {
  protected:
    void SetUp() override { vh::SetActiveStringTable(&g_strova1StringTable); }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
};

TEST_F(StressModelParametersTest, EachModelNamesItsParametersShortAndLong) {
    struct Case {
        int model;
        int count;
        const char* firstLong;
        const char* lastShort;
        const char* lastLong;
    };
    const Case cases[] = {
        {kLinearElastic, 2, "E Modulus", "Poisson's Ratio", "Poisson's Ratio"},
        {kAnisotropicElastic, 6, "E Modulus Longitudinal (1)", "Angle", "Angle"},
        {kNonlinearElastic, 13, "Initial E Modulus", "Phi B", "Phi B"},
        // The dilation angle has no long label of its own.
        {kElasticPlastic, 6, "E Modulus", "Dilation Angle", "Dilation Angle"},
        {kStrainSoftening, 5, "E Modulus", "Softening Rate", "Softening Rate"},
        {kCamClay, 7, "Over-consolidation Ratio", "Pc'", "Pre-consolidation Ratio (Pc')"},
        {kModifiedCamClay, 7, "Over-consolidation Ratio", "Pc'", "Pre-consolidation Ratio (Pc')"},
        {kSlipSurface, 2, "Normal Stiffness (Kn)", "K Shear", "Shear Stiffness (Kt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vh::LoadResString(kFirstModelName + c.model));
        StressModelParameters p;
        ASSERT_TRUE(GetStressModelParameters(c.model, p));
        EXPECT_EQ(p.count, c.count);
        for (int j = 1; j <= c.count; ++j) {
            EXPECT_FALSE(vh::LoadResString(StressParameterLabel(c.model, j, false)).empty()) << j;
            EXPECT_FALSE(vh::LoadResString(StressParameterLabel(c.model, j, true)).empty()) << j;
        }
        EXPECT_EQ(vh::LoadResString(StressParameterLabel(c.model, 1, true)), c.firstLong);
        EXPECT_EQ(vh::LoadResString(StressParameterLabel(c.model, c.count, false)), c.lastShort);
        EXPECT_EQ(vh::LoadResString(StressParameterLabel(c.model, c.count, true)), c.lastLong);
        EXPECT_EQ(StressParameterLabel(c.model, c.count + 1, true), 0);
    }
    StressModelParameters none;
    ASSERT_TRUE(GetStressModelParameters(kNoModel, none));
    EXPECT_EQ(none.count, 0);
    EXPECT_FALSE(GetStressModelParameters(kLargestModel + 1, none));
    EXPECT_EQ(StressParameterLabel(kLargestModel + 1, 1, false), 0);
}

// The labels share the string table with the menu commands' status-bar hints: the Mode Bar and Print items
// once showed "K Shear" and "E Modulus".
TEST_F(StressModelParametersTest, NoLabelTakesTheHintOfAMenuCommand) {
    EXPECT_EQ(vh::LoadResString(600).rfind("Shows or hides the mode bar", 0), 0u);
    EXPECT_EQ(vh::LoadResString(610).rfind("Prints the list", 0), 0u);
}

}  // namespace
