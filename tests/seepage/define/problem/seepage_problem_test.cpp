/*
 * Fills the seepage settings and tables with unusual values, runs NewProblem and checks what the
 * reset leaves behind. NewProblem belongs to the shared core and reaches the seepage defaults
 * through the product traits and reset steps that the fixture registers, so both must be in place
 * before it is called. Two tests use less of this: one copies the tables and puts them back after
 * the reset, and one only asks the traits about the view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// Read by the engineeringUnits step at the moment it is called, so a test can change the units
// after SetUp and the next NewProblem sees them.
int g_units = kUnitsMetres;

class SeepageNewProblem : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProductTraits(&traits);
        ProblemResetSteps steps;
        steps.engineeringUnits = [] { return g_units; };
        SetProblemResetSteps(steps);
        g_units = kUnitsMetres;
    }
    // The registered traits pointer refers to a member of this fixture, so it is withdrawn before
    // the object goes away.
    void TearDown() override {
        SetProblemResetSteps(ProblemResetSteps{});
        SetProductTraits(nullptr);
    }
    SeepageDefineTraits traits;
};

TEST_F(SeepageNewProblem, PutsEveryAnalysisSettingBackToItsDefault) {
    // The values set here differ from the defaults expected below, so a setting that the reset
    // forgets makes its check fail.
    g_analysisKind = kAnalysisDensityDependent;
    g_analysisView = kViewPlan;
    g_sortDirection = 1;
    g_referenceConcentration = 3.0f;
    g_relativeDensity = 1.2f;
    g_convergence = {50, 0.1f, 2.0f, 3.0f, 0.5f};
    g_timeStepGeneration = {5.0f, 2.0f, 10.0f, 1.5f, 20, 3, 2};
    g_infiniteElementCount = 4;
    g_pole = {12.0f, -3.0f};
    g_dataFileVersion = 4.0f;
    g_nodes.Append(NodeRecord{});

    ASSERT_EQ(NewProblem(1, 1), 1);

    // The kinds are compared with plain numbers, so renumbering the constants fails here as well.
    EXPECT_EQ(g_analysisKind, 360);
    EXPECT_EQ(g_analysisView, 363);
    EXPECT_EQ(g_sortDirection, 0);
    EXPECT_EQ(g_referenceConcentration, 1.0f);
    EXPECT_EQ(g_relativeDensity, 1.0f);
    EXPECT_EQ(g_convergence.maxIterations, 10);
    EXPECT_EQ(g_convergence.tolerancePercent, 1.0f);
    EXPECT_EQ(g_convergence.maxConductivityChange, 1.0f);
    EXPECT_EQ(g_convergence.conductivityChangeRate, 1.1f);
    EXPECT_EQ(g_convergence.minConductivityChange, 0.0001f);
    EXPECT_EQ(g_timeStepGeneration.startingTime, 0.0f);
    EXPECT_EQ(g_timeStepGeneration.initialIncrement, 1.0f);
    EXPECT_EQ(g_timeStepGeneration.maxIncrement, 0.0f);
    EXPECT_EQ(g_timeStepGeneration.expansionFactor, 1.0f);
    EXPECT_EQ(g_timeStepGeneration.stepCount, 1);
    EXPECT_EQ(g_timeStepGeneration.startSavingAt, 1);
    EXPECT_EQ(g_timeStepGeneration.saveMultiplesOf, 1);
    EXPECT_EQ(g_infiniteElementCount, 0);
    EXPECT_EQ(g_pole.x, 0.0f);
    EXPECT_EQ(g_pole.y, 0.0f);
    EXPECT_EQ(g_dataFileVersion, 4.23f);
    EXPECT_EQ(g_unitWeightOfWater, 9.807f);
    // The node appended before the reset is gone, while the material table does not end up empty:
    // it holds one default material.
    EXPECT_EQ(g_nodes.Count(), 0);
    EXPECT_TRUE(g_timeSteps.empty());
    ASSERT_EQ(SeepageMaterials().Count(), 1);
    EXPECT_EQ(SeepageMaterials().Slot(1).conductivityRatio, 1.0f);
}

TEST_F(SeepageNewProblem, HoldsMaterialOneAloneIsotropicInItsDefaultColour) {
    // An extra entry stands in the table before the reset, so a count of 1 afterwards shows that
    // old materials are removed, not just that material 1 was added.
    SeepageMaterials().Append(MaterialRecord{2, 1, 1, 3.0f, 45.0f, 0});
    ASSERT_EQ(NewProblem(1, 1), 1);
    ASSERT_EQ(SeepageMaterials().Count(), 1);
    const MaterialRecord& first = SeepageMaterials().Slot(1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.conductivityRatio, 1.0f);
    EXPECT_EQ(first.conductivityDirection, 0.0f);
    EXPECT_EQ(first.conductivityFunction, 0);
    EXPECT_EQ(first.waterContentFunction, 0);
    // Red is the lowest byte (0xFF), then green (0xFF) and blue (0x80 = 128); the top byte 0x02
    // marks the colour as palette-relative.
    EXPECT_EQ(first.colour, 0x0280FFFFu) << "(255, 255, 128), palette-relative";
    EXPECT_EQ(SeepageMaterials().MaxSlots(), 255) << "the material count stays a byte after the reset";
    EXPECT_EQ(MaterialNumbers(), std::vector<int>{1});
    EXPECT_FALSE(MaterialIsActive(1)) << "a material without a conductivity function takes no part";
    // Activity is worked out from the record when asked, so setting the function number is enough
    // to turn the answer round.
    SeepageMaterials().Slot(1).conductivityFunction = 1;
    EXPECT_TRUE(MaterialIsActive(1));
}

TEST_F(SeepageNewProblem, TheSeepageRecordsGoWithACopyOfTheTables) {
    ASSERT_EQ(NewProblem(1, 1), 1);
    FunctionRecord k;
    k.number = 1;
    SetEstimate(k, FunctionEstimate{2, 20, 0.01f, 1000.0f});
    g_functionTables[kConductivityFunction - 1].Append(k);
    // The copy is taken before both records are changed. If it shared storage with the live
    // tables, the ratio would read 5 and the estimate would be blank once it is put back.
    const ProblemTables copy = g_problem.tables;
    SeepageMaterials().Slot(1).conductivityRatio = 5.0f;
    SetEstimate(g_functionTables[kConductivityFunction - 1].Slot(1), FunctionEstimate{});

    g_problem.tables = copy;
    EXPECT_EQ(SeepageMaterials().Slot(1).conductivityRatio, 1.0f) << "the copy owns its own materials";
    EXPECT_EQ(EstimateOf(g_functionTables[kConductivityFunction - 1].Slot(1)),
              (FunctionEstimate{2, 20, 0.01f, 1000.0f}));
}

TEST_F(SeepageNewProblem, UnitWeightOfWaterFollowsTheEngineeringUnits) {
    struct Case {
        int units;
        float expected;
    };
    // Centimetres have no value of their own: the one in force stays (here the feet value before it).
    const Case cases[] = {{kUnitsMillimetres, 9.807e-6f}, {kUnitsFeet, 62.4f},
                          {kUnitsCentimetres, 62.4f},     {kUnitsInches, 0.03611f},
                          {kUnitsMetres, 9.807f},         {kUnitsCentimetres, 9.807f}};
    for (const Case& c : cases) {
        g_units = c.units;
        ASSERT_EQ(NewProblem(1, 1), 1);
        EXPECT_EQ(g_unitWeightOfWater, c.expected) << c.units;
    }
}

TEST_F(SeepageNewProblem, PlanViewIsTheSeepageViewSetting) {
    for (int view : {kViewTwoDimensional, kViewAxisymmetric, kViewPlan}) {
        // The traits read the global view on each call, so changing it needs no further notice to
        // them.
        g_analysisView = view;
        EXPECT_EQ(traits.UnitFluxesOnNodes(), view == kViewPlan);
    }
}

}  // namespace
