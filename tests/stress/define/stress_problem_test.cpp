// A new stress problem and the load steps at which an element takes part.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/page/engineering_units.h"
#include "stress/define/problem/stress_element_activity.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_material_consistency.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"

using namespace vh::stress;
using vh::definecore::ElementRecord;
using vh::definecore::ProblemState;

namespace {

TEST(NewStressProblemTest, HoldsOneMaterialOfNoModelAndOneSavedLoadStep) {
    ProblemState problem;
    // Nodes, a title and the modified mark are put in first, so the zero count, empty title and 0
    // below show a reset and not merely values nobody had set.
    MeshOf(problem.tables).nodes.Slots().resize(3);
    problem.project.title = "old";
    problem.modified = 1;
    ASSERT_EQ(NewStressProblem(problem, vh::framework::kUnitsMetres), 1);
    // Looked up after the reset and checked for null before the fields below are read through it.
    const StressTables* part = FindStressPart(problem);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->materials.Count(), 1);
    EXPECT_EQ(part->materials.Slot(1).number, 1);
    EXPECT_EQ(part->materials.Slot(1).model, kNoModel);
    // The material exists but has no model, and that alone keeps it from counting as active.
    EXPECT_FALSE(part->MaterialIsActive(1));
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 1u);
    // The first step starts from time 0, so an increment of 1 also gives an elapsed time of 1.
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[0].increment, 1.0f);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[0].elapsedTime, 1.0f);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[0].save, 1);
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 0);
    EXPECT_EQ(MeshOf(problem.tables).elements.Count(), 0);
    EXPECT_TRUE(MeshOf(problem.tables).edges.empty());
    EXPECT_EQ(part->waterTableLines.Count(), 0);
    // Each kind of function has its own table, and all of them must be empty.
    for (const auto& functions : problem.tables.functions) EXPECT_EQ(functions.Count(), 0);
    EXPECT_EQ(problem.project.title, "");
    EXPECT_EQ(problem.modified, 0);
    const StressSettings& s = part->settings;
    EXPECT_EQ(s.analysis.type, kLoadDeformationAnalysis);
    EXPECT_EQ(s.analysis.view, kStressViewTwoDimensional);
    EXPECT_EQ(s.analysis.reserved, kStressReservedCode);
    EXPECT_EQ(s.convergence.maxIterations, 10);
    EXPECT_EQ(s.convergence.displacementTest, 1);
    EXPECT_EQ(s.convergence.unbalancedLoadTest, 0);
    // Must agree with the single entry in timeSteps checked above.
    EXPECT_EQ(s.timeStepGeneration.stepCount, 1);
}

TEST(NewStressProblemTest, TakesTheUnitWeightOfWaterOfItsUnitsOrKeepsThePrevious) {
    struct Case {
        int units;
        float unitWeight;
    };
    // The feet and inch values are one weight: 62.4 per cubic foot over 1728 cubic inches is
    // 0.03611. Centimetres have no value of their own, so the row expects the 5.5 set beforehand.
    const Case cases[] = {{vh::framework::kUnitsMetres, 9.807f},
                          {vh::framework::kUnitsMillimetres, 9.807e-6f},
                          {vh::framework::kUnitsFeet, 62.4f},
                          {vh::framework::kUnitsInches, 0.03611f},
                          {vh::framework::kUnitsCentimetres, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ProblemState problem;
        ASSERT_EQ(NewStressProblem(problem, vh::framework::kUnitsMetres), 1);
        // The first call has given the problem its stress part. 5.5 is a weight none of the other
        // units gives, so finding it after the second call means it was carried over from the
        // earlier problem.
        StressPart(problem).settings.analysis.unitWeightOfWater = 5.5f;
        ASSERT_EQ(NewStressProblem(problem, c.units), 1);
        // Compared exactly, since the weight must be the very float written in the table, not a
        // converted one.
        EXPECT_EQ(FindStressPart(problem)->settings.analysis.unitWeightOfWater, c.unitWeight);
    }
}

// The sign of the fill step chooses the rule. Zero is there at all steps; 3 is out up to step 2
// and in from step 3; -3 is in up to step 2 and out from step 3. The step itself thus belongs to
// the new state in both directions.
TEST(StressElementActivityTest, FollowsTheMaterialAndTheFillOrExcavationStep) {
    StressTables tables;
    // Slots are counted from 1. Material 1 keeps no model and material 2 gets one below, so number
    // 7 in the cases lies past the table and 0 means no material; both must answer inactive and
    // not read a slot that is not there.
    tables.materials.Slots() = {NewStressMaterial(1), NewStressMaterial(2)};
    tables.materials.Slot(2).model = kLinearElastic;
    struct Case {
        int material;
        int fillStep;
        int step;
        bool inactive;
    };
    const Case cases[] = {
        // A material of no model, or none, leaves the element out whatever its fill step.
        {1, 0, 0, true},
        {1, 0, 5, true},
        {1, 3, 5, true},
        {0, 0, 1, true},
        {7, 0, 1, true},
        // Permanent.
        {2, 0, 0, false},
        {2, 0, 9, false},
        // Filled at step 3.
        {2, 3, 0, true},
        {2, 3, 2, true},
        {2, 3, 3, false},
        {2, 3, 4, false},
        // Excavated at step 3.
        {2, -3, 0, false},
        {2, -3, 2, false},
        {2, -3, 3, true},
        {2, -3, 8, true},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the three inputs identify a failing one.
        SCOPED_TRACE(::testing::Message()
                     << "material " << c.material << " fill " << c.fillStep << " step " << c.step);
        ElementRecord e;
        e.number = 1;
        // The record keeps the material number in one byte, hence the narrowing from the table's
        // int.
        e.material = static_cast<std::uint8_t>(c.material);
        // The fill step is kept in the element's stress fields, reached through Stress, and not in
        // the common record.
        Stress(e).fillStep = c.fillStep;
        EXPECT_EQ(IsStressElementInactiveAtStep(tables, e, c.step), c.inactive);
    }
}

}  // namespace

namespace {

// The check corrects the materials in place and answers 1 when nothing had to change, 0 when
// something did. The separate flag tells whether a model was lost, which a changed parameter type
// or function alone does not set.
TEST(StressMaterialConsistencyTest, MaterialsFollowTheAnalysisType) {
    struct Case {
        const char* what;
        int analysis;
        int model, parameterType, bFunction, aFunction;
        int expectedModel, expectedType, expectedB, expectedA;
        bool modelCleared;
    };
    // Each row gives the material before, then after, then the flag. The first row changes twice:
    // strain-softening is cleared and total becomes effective. The B and A functions 2 and 3
    // survive only in the row with total parameters; with effective ones both go to 0.
    const Case cases[] = {
        {"consolidation clears strain-softening", kConsolidationAnalysis, kStrainSoftening, kTotalParameters,
         0, 0, kNoModel, kEffectiveParameters, 0, 0, true},
        {"consolidation takes effective parameters", kConsolidationAnalysis, kElasticPlastic,
         kTotalParameters, 0, 0, kElasticPlastic, kEffectiveParameters, 0, 0, false},
        {"in-situ keeps linear-elastic", kInsituAnalysis, kLinearElastic, kEffectiveParameters, 0, 0,
         kLinearElastic, kEffectiveParameters, 0, 0, false},
        {"in-situ clears any other model", kInsituAnalysis, kNonlinearElastic, kEffectiveParameters, 0, 0,
         kNoModel, kEffectiveParameters, 0, 0, true},
        {"load/deformation effective loses its B and A functions", kLoadDeformationAnalysis, kLinearElastic,
         kEffectiveParameters, 2, 3, kLinearElastic, kEffectiveParameters, 0, 0, false},
        {"load/deformation total keeps them", kLoadDeformationAnalysis, kLinearElastic, kTotalParameters, 2,
         3, kLinearElastic, kTotalParameters, 2, 3, false},
        {"Cam-Clay total becomes effective", kLoadDeformationAnalysis, kCamClay, kTotalParameters, 0, 0,
         kCamClay, kEffectiveParameters, 0, 0, false},
        {"strain-softening effective becomes total", kLoadDeformationAnalysis, kStrainSoftening,
         kEffectiveParameters, 0, 0, kStrainSoftening, kTotalParameters, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StressTables tables;
        // The analysis type is read from the tables' own settings, so it has to be in place before
        // the check runs.
        tables.settings.analysis.type = c.analysis;
        StressMaterial m = NewStressMaterial(1);
        m.model = static_cast<std::uint8_t>(c.model);
        m.parameterType = static_cast<std::uint8_t>(c.parameterType);
        m.bFunction = static_cast<std::uint8_t>(c.bFunction);
        m.aFunction = static_cast<std::uint8_t>(c.aFunction);
        tables.materials.Slots() = {m};
        // Derives the expected answer from the row itself. Cam-Clay with total parameters differs
        // in its type, so the answer is 0 although no model is cleared; linear-elastic in-situ
        // differs in nothing and gives 1.
        const bool unchanged = c.model == c.expectedModel && c.parameterType == c.expectedType &&
                               c.bFunction == c.expectedB && c.aFunction == c.expectedA;
        // Starts false, so a case without a cleared model holds whether the check writes the flag
        // or leaves it alone.
        bool modelCleared = false;
        EXPECT_EQ(CheckMaterialsForAnalysisType(tables, modelCleared), unchanged ? 1 : 0);
        EXPECT_EQ(modelCleared, c.modelCleared);
        // Read back from the table: m was copied into it, so the local one shows none of the
        // corrections.
        const StressMaterial& after = tables.materials.Slot(1);
        EXPECT_EQ(after.model, c.expectedModel);
        EXPECT_EQ(after.parameterType, c.expectedType);
        EXPECT_EQ(after.bFunction, c.expectedB);
        EXPECT_EQ(after.aFunction, c.expectedA);
    }
}

}  // namespace
